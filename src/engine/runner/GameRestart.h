#pragma once
// Starting the game again in the same process (Application::RequestRestart), as the runners do it
// between frames.

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

class Scene;
namespace Content {
class LoadedContent;
}

struct RestartSettings {
    /// The random seed the program started with: the new game draws the same numbers a new process
    /// with it would. Without one the numbers go on from where they are.
    std::optional<std::uint32_t> seed;
};

/// Ends the game in `scene` and builds it anew from `content`, starting from the save file at
/// `savePath` (empty: afresh; the save store takes it with Application::TakeRestartSave):
///  1  the application pause notification, so the game saves its progress;
///  2  the scene torn down (Scene::Restart), every per-game value set back (ResetGameState), input,
///     the listener volume and the unsaved-progress message as at the program's start;
///  3  the scene's objects built again.
/// The clock, the data folder and its lock, the log and the settings of the command line stay: they
/// are the device's and the program's, not the game's. Not during a frame. Throws what building the
/// content throws.
void RestartGame(Scene& scene, const Content::LoadedContent& content, const RestartSettings& settings,
                 std::string savePath);

}  // namespace Engine
