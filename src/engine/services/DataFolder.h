#pragma once
// Where the game's data folder is (Engine::Application::PersistentDataPath).

#include <string>

namespace Engine::Application {

/// Uses this folder instead of the XDG data folder (the program's --data-dir). A relative path is
/// taken from the current working folder now. An empty path goes back to the XDG data folder.
/// The folder is created when PersistentDataPath is next asked for.
void SetPersistentDataPath(const std::string& folder);

}  // namespace Engine::Application
