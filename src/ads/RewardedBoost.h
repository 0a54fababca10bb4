#pragma once
// A boost that a rewarded advertisement grants for a while, as a row of a table: how long it lasts,
// how it is switched on and off, whether it runs, and whether its countdown still goes on at
// exactly 0 s left. The boosts of the main screen and the tank's shoot boost are rows of this kind;
// what one boost does differently from another is a value of its row.
//
// The owner switches the boost on and then starts CountDown on one of its own objects (the row must
// outlive the routine). The countdown resumes once a frame, after drawing, and hands the seconds
// left to Tick; at its end it calls Ended, then switches the boost off.

#include "platform/Routine.h"

#include <functional>
#include <string>

namespace Tarnbolt {

struct RewardedBoost {
    /// Seconds the boost lasts, read when its countdown starts.
    std::function<float()> Length;
    std::function<void(bool)> Switch;
    std::function<bool()> IsRunning;
    /// True: the countdown goes on while at least 0 s remain, so a length of 0 lasts one frame.
    /// False: while more than 0 s remain, so a length of 0 ends at once.
    bool RunsAtZero = false;
    /// What the boost gives, for the line beside its button: "double money".
    std::string Gives;
    /// Each frame of the countdown, with the seconds left (may be empty).
    std::function<void(float)> Tick;
    /// When the countdown is over, before the boost is switched off (may be empty).
    std::function<void()> Ended;

    Engine::Routine CountDown() const;
    /// "10m of double money": the length in the time-since form (parts that are 0 left out).
    std::string Offer() const;
};

/// Seconds in the time-since form without its trailing space: 600 → "10m", 3725 → "1h 2m 5s".
std::string LengthText(float seconds);

}  // namespace Tarnbolt
