/*
 * Answers Now from the system's local time, or from a set reading plus a running sum of seconds.
 * One mutex guards the mode, the reading and the sum together, so no caller sees a half-made
 * change.
 */
#include "engine/clock/ClockControl.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace Engine::Clock {
namespace {

struct ClockState {
    std::mutex mutex;
    bool set = false;
    DateTime base;
    double advancedSeconds = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime WallClockNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch());
    // Floor, not truncation, keeps the fraction within 0 ... 999999 before 1970 too: -0.25 s
    // splits into second -1 and 750000 microseconds.
    std::time_t seconds = static_cast<std::time_t>(floor<std::chrono::seconds>(sinceEpoch).count());
    auto fraction = sinceEpoch - floor<std::chrono::seconds>(sinceEpoch);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0. A leap second, 60, is read as 59.
    auto reading = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec,
                                       static_cast<int>(fraction.count()));
    return reading.value_or(DateTime{});
}

}  // namespace

DateTime Now() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.set) return WallClockNow();
    return state.base + TimeSpan::FromSeconds(state.advancedSeconds);
}

void SetNow(DateTime localReading) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.set = true;
    state.base = localReading;
    state.advancedSeconds = 0;
}

void Advance(double seconds) {
    // A single NaN or infinity would stay in the sum until the next reset.
    if (!std::isfinite(seconds)) return;
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.set) state.advancedSeconds += seconds;
}

void UseWallClock() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.set = false;
    state.advancedSeconds = 0;
}

bool IsSet() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.set;
}

}  // namespace Engine::Clock
