#pragma once
// Local date and time, and spans of time between two of them.
//
// A DateTime is a local wall-clock reading (year, month, day, hour, minute, second and a fraction),
// not an instant: it carries no time zone, and the difference between two readings is the difference
// of their wall-clock values, whatever daylight-saving change lies between them.
//
// The game reads the clock with Engine::Clock::Now(). Headless runs and tests set the clock and move it
// (engine/clock/ClockControl.h); otherwise it follows the system's local time.

#include <chrono>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>

namespace Engine {

/// A signed span of time with microsecond resolution.
class TimeSpan {
public:
    static constexpr std::int64_t MicrosecondsPerSecond = 1'000'000;
    static constexpr std::int64_t MicrosecondsPerMinute = 60 * MicrosecondsPerSecond;
    static constexpr std::int64_t MicrosecondsPerHour = 60 * MicrosecondsPerMinute;
    static constexpr std::int64_t MicrosecondsPerDay = 24 * MicrosecondsPerHour;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromMicroseconds(std::int64_t microseconds) { return TimeSpan(microseconds); }
    /// Rounded to the nearest microsecond.
    static TimeSpan FromSeconds(double seconds) {
        return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(MicrosecondsPerSecond))));
    }
    static constexpr TimeSpan FromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                        std::int64_t seconds) {
        return TimeSpan(days * MicrosecondsPerDay + hours * MicrosecondsPerHour + minutes * MicrosecondsPerMinute +
                        seconds * MicrosecondsPerSecond);
    }

    constexpr std::int64_t TotalMicroseconds() const { return microseconds_; }
    constexpr double TotalSeconds() const {
        return static_cast<double>(microseconds_) / static_cast<double>(MicrosecondsPerSecond);
    }
    constexpr double TotalMinutes() const {
        return static_cast<double>(microseconds_) / static_cast<double>(MicrosecondsPerMinute);
    }
    constexpr double TotalHours() const {
        return static_cast<double>(microseconds_) / static_cast<double>(MicrosecondsPerHour);
    }
    constexpr double TotalDays() const {
        return static_cast<double>(microseconds_) / static_cast<double>(MicrosecondsPerDay);
    }

    // The parts of the span. Each is truncated towards zero, so a negative span has negative parts
    // (minus 90 seconds is 0 days, 0 hours, -1 minute and -30 seconds).
    constexpr int Days() const { return static_cast<int>(microseconds_ / MicrosecondsPerDay); }
    constexpr int Hours() const { return static_cast<int>(microseconds_ / MicrosecondsPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(microseconds_ / MicrosecondsPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(microseconds_ / MicrosecondsPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(microseconds_ / 1000 % 1000); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(microseconds_ + o.microseconds_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(microseconds_ - o.microseconds_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-microseconds_); }
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t microseconds) : microseconds_(microseconds) {}
    std::int64_t microseconds_ = 0;
};

/// A local date and time in the Gregorian calendar (years 1 to 9999), microsecond resolution.
/// The default value is 1970-01-01 00:00:00.
class DateTime {
public:
    constexpr DateTime() = default;

    /// The reading with these fields, or nothing when a field is out of range (month 13, 30 February,
    /// hour 24, year 0...).
    static constexpr std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                                       int second = 0, int microsecond = 0) {
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
            minute < 0 || minute > 59 || second < 0 || second > 59 || microsecond < 0 || microsecond > 999'999) {
            return std::nullopt;
        }
        std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
        if (!date.ok()) return std::nullopt;
        std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
        return DateTime(days * TimeSpan::MicrosecondsPerDay + hour * TimeSpan::MicrosecondsPerHour +
                        minute * TimeSpan::MicrosecondsPerMinute + second * TimeSpan::MicrosecondsPerSecond +
                        microsecond);
    }

    /// Microseconds from 1970-01-01 00:00:00 of the same wall clock.
    static constexpr DateTime FromMicrosecondsSince1970(std::int64_t microseconds) { return DateTime(microseconds); }
    constexpr std::int64_t MicrosecondsSince1970() const { return microseconds_; }

    constexpr int Year() const { return static_cast<int>(Date().year()); }
    constexpr int Month() const { return static_cast<int>(static_cast<unsigned>(Date().month())); }
    constexpr int Day() const { return static_cast<int>(static_cast<unsigned>(Date().day())); }
    constexpr int Hour() const { return static_cast<int>(TimeOfDay() / TimeSpan::MicrosecondsPerHour); }
    constexpr int Minute() const { return static_cast<int>(TimeOfDay() / TimeSpan::MicrosecondsPerMinute % 60); }
    constexpr int Second() const { return static_cast<int>(TimeOfDay() / TimeSpan::MicrosecondsPerSecond % 60); }
    constexpr int Microsecond() const { return static_cast<int>(TimeOfDay() % TimeSpan::MicrosecondsPerSecond); }

    constexpr DateTime operator+(TimeSpan span) const { return DateTime(microseconds_ + span.TotalMicroseconds()); }
    constexpr DateTime operator-(TimeSpan span) const { return DateTime(microseconds_ - span.TotalMicroseconds()); }
    constexpr TimeSpan operator-(DateTime earlier) const {
        return TimeSpan::FromMicroseconds(microseconds_ - earlier.microseconds_);
    }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t microseconds) : microseconds_(microseconds) {}

    // Days and time of day are split with floor division so that readings before 1970 work too.
    constexpr std::int64_t DaysSince1970() const {
        std::int64_t days = microseconds_ / TimeSpan::MicrosecondsPerDay;
        return microseconds_ % TimeSpan::MicrosecondsPerDay < 0 ? days - 1 : days;
    }
    constexpr std::int64_t TimeOfDay() const { return microseconds_ - DaysSince1970() * TimeSpan::MicrosecondsPerDay; }
    constexpr std::chrono::year_month_day Date() const {
        return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(DaysSince1970())));
    }

    std::int64_t microseconds_ = 0;
};

namespace Clock {

/// The current local date and time.
DateTime Now();

}  // namespace Clock
}  // namespace Engine
