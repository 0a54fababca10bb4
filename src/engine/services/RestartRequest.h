#pragma once
// The runners' side of Application::RequestRestart: they look for a request between frames and
// carry it out (engine/runner/Program.cpp, RestartGame).

#include <optional>
#include <string>

namespace Engine {

/// The save file of the restart asked for since the last call (empty: afresh); nothing when none was.
std::optional<std::string> TakeRestartRequest();

/// The game about to be built starts from `savePath` (empty: afresh): what
/// Application::TakeRestartSave gives its save store.
void BeginRestartedGame(std::string savePath);

}  // namespace Engine
