#pragma once
// Application services: where the game may keep files, opening web addresses, frame rate.
// The application pause and resume notification reaches components as
// Component::OnApplicationPause.

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Application {

/// The folder private to this game where it keeps its files (the save file, the log).
/// The XDG data folder of the game ($XDG_DATA_HOME/tarnbolt or ~/.local/share/tarnbolt) unless the
/// program was started with --data-dir. The folder exists once this returns.
std::string PersistentDataPath();

/// Opens a web address in the player's browser. Only http:// and https:// addresses are opened
/// (never through a shell); anything else is refused with a warning in the log. Returns whether the
/// address was handed to the browser.
bool OpenURL(std::string_view address);

/// The game says here whether the player's progress is safe: a message (why the last save failed,
/// naming the file) while progress could not be saved, an empty text once a save has succeeded. A
/// program that ends while a message stands prints it and exits with a failure status.
void SetUnsavedProgress(std::string message);
/// The message standing; empty when progress was saved (or nothing was ever reported).
std::string UnsavedProgress();

/// Asks for this game to end and a new one to start in this process, as a new start of the program
/// would: from the save file at `savePath`, or afresh (as at a first start) when it is empty. The
/// runner carries it out once the frame under way has ended: the game is paused, so it saves; its
/// scene is torn down, every per-game value set back (platform/PerGame.h), and the scene built anew
/// from the same content. A second request before then takes the place of the first.
void RequestRestart(std::string savePath);
/// For the save store, at the start of a game that a restart began: the save file it is to start
/// from (empty: afresh). Nothing at the program's first game, and nothing once taken.
std::optional<std::string> TakeRestartSave();

/// The frame rate the game asks for. The program sets it from --fps (default 60) before the scene
/// loads; the window and headless runs take their pace from --fps, so a later call does not change it.
void SetTargetFrameRate(int framesPerSecond);
int TargetFrameRate();

}  // namespace Engine::Application
