#pragma once
// The developer log: plain lines at two levels, never shown to the player.
// Lines go to stderr and to the log file in the game's data folder.

#include <string_view>

namespace Engine::Log {

void Info(std::string_view line);
void Warning(std::string_view line);

}  // namespace Engine::Log
