#pragma once
// Countdown texts: a number of seconds as "1h 2m 5s".

#include <string>

namespace Extensoins {

class Timer {
public:
    /// Time seconds, rounded to the nearest millisecond, as days, hours and minutes (each only when
    /// not 0) and always the seconds: 3725 → "1h 2m 5s", 60 → "1m 0s", 0 → "0s". Negative times give
    /// negative parts. A time that is not a finite number reads as 0s; one beyond the range of a
    /// time span (about 29 000 years) is held at it.
    static std::string TimerText(float Time);
    /// The whole seconds TimerText reads Time as, towards zero: times of the same whole seconds have
    /// the same text, so a countdown's text needs writing only when this changes.
    static long long WholeSeconds(float Time);
};

}  // namespace Extensoins
