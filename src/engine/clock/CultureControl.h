#pragma once
// Choosing the culture that Engine::Culture's texts use.

#include <string_view>

namespace Engine::Culture {

/// Makes the named culture current: "de_DE", "de-DE", "de_DE.UTF-8", "ja_JP@calendar=japanese";
/// "C" and "POSIX" name en_US_POSIX. Returns false, and keeps the current culture, when the name
/// is not a culture the platform knows.
bool SetCurrent(std::string_view name);

/// Makes the culture of the environment current: LC_ALL, else LANG (an unset or empty variable is
/// skipped; neither set means C). An unknown name there falls back to en_US_POSIX with a warning.
/// This is also what happens on first use when nothing was set.
void UseEnvironment();

}  // namespace Engine::Culture
