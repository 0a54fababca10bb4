#pragma once
// The developer log: plain lines at two levels, never shown to the player.
// Every line goes to the log file in the game's data folder; the terminal (stderr) shows the
// warnings, and every line with the program's --verbose.

#include <string_view>

namespace Engine::Log {

void Info(std::string_view line);
void Warning(std::string_view line);

}  // namespace Engine::Log
