#pragma once
// Control of the clock that Engine::Clock::Now() reads.
//
// By default the clock follows the system's local time. A set clock (the program's --now, headless
// runs, tests) stands still at the reading it was given and moves only by Advance, which the frame
// loop calls with each frame's game time.

#include "platform/Clock.h"

#include <optional>
#include <string_view>

namespace Engine::Clock {

/// Sets the clock to this local reading; from now on it moves only by Advance.
void SetNow(DateTime localReading);

/// Moves a set clock by this many seconds (negative: back). The sum is kept in seconds and rounded
/// to the microsecond only when read, so many small frame steps add up without drift. Does nothing
/// while the clock follows the system's time, and ignores a value that is not finite.
void Advance(double seconds);

/// Goes back to the system's local time.
void UseWallClock();

/// Whether the clock has been set (SetNow) rather than following the system's time.
bool IsSet();

/// Reads a local reading written as 2026-12-22T10:00:00 (a space may stand for the T; no fraction,
/// no zone). Empty when the text is not of that form or names an impossible date or time.
std::optional<DateTime> ParseLocalIso(std::string_view text);

}  // namespace Engine::Clock
