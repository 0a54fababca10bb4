/*
 * Gives the window loop its time and its waits, from SDL's counter and real sleeps or, in virtual
 * mode, from a number that only the waits move on.
 */
#include "engine/sdl/LoopClock.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace Engine {

double LoopClock::Now() const {
    if (virtual_) return virtualNow_;
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void LoopClock::Sleep(double seconds) {
    // Written this way round so that NaN returns too.
    if (!(seconds > 0)) return;
    if (virtual_) {
        virtualNow_ += seconds;
        return;
    }
    // To the microsecond: SDL_Delay's whole milliseconds make frames come unevenly.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void LoopClock::WaitForEvent(double seconds) {
    if (!(seconds > 0)) return;
    if (virtual_) {
        virtualNow_ += seconds;
        return;
    }
    // Null leaves the event queued for the loop to read.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::lround(seconds * 1000)));
}

}  // namespace Engine
