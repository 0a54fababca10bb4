// Local readings, spans between them, and the clock that can be set and advanced.

#include "engine/clock/ClockControl.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <stdexcept>

namespace {

using Engine::DateTime;
using Engine::TimeSpan;

// Throws on an impossible date, so a mistyped reading in a test fails that test instead of being
// dereferenced as an empty result.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    auto reading = DateTime::FromParts(year, month, day, hour, minute, second);
    if (!reading) throw std::invalid_argument("not a date");
    return *reading;
}

TEST(ClockDateTime, FieldsReadBackForDatesAcrossTheRange) {
    struct Case {
        int year, month, day, hour, minute, second, microsecond;
    };
    // The cases cover the first and last year that FromParts takes, the last microsecond of a leap
    // day, a moment before 1970, where a count from the epoch is negative, and the first of March
    // in a century year that is a leap year.
    for (Case c : {Case{2026, 12, 22, 10, 0, 7, 0}, Case{2024, 2, 29, 23, 59, 59, 999999}, Case{1969, 12, 31, 23, 59, 59, 1},
                   Case{1, 1, 1, 0, 0, 0, 0}, Case{9999, 12, 31, 23, 59, 59, 999999}, Case{2000, 3, 1, 12, 30, 0, 500}}) {
        auto reading = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.microsecond);
        ASSERT_TRUE(reading) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(reading->Year(), c.year);
        EXPECT_EQ(reading->Month(), c.month);
        EXPECT_EQ(reading->Day(), c.day);
        EXPECT_EQ(reading->Hour(), c.hour);
        EXPECT_EQ(reading->Minute(), c.minute);
        EXPECT_EQ(reading->Second(), c.second);
        EXPECT_EQ(reading->Microsecond(), c.microsecond);
    }
}

TEST(ClockDateTime, ImpossibleFieldsMakeNoReading) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // 2100 is divisible by 100 but not by 400, so it has no 29 February. The value 257 would turn
    // into 1 if it were narrowed to eight bits before the check, and month -11 would become 1 if
    // months wrapped round by twelve.
    for (Case c : {Case{2026, 2, 29, 0, 0, 0}, Case{2100, 2, 29, 0, 0, 0}, Case{2026, 13, 1, 0, 0, 0},
                   Case{2026, 0, 1, 0, 0, 0}, Case{2026, 4, 31, 0, 0, 0}, Case{2026, 1, 0, 0, 0, 0},
                   Case{2026, 1, 1, 24, 0, 0}, Case{2026, 1, 1, 0, 60, 0}, Case{2026, 1, 1, 0, 0, 60},
                   Case{0, 1, 1, 0, 0, 0}, Case{10000, 1, 1, 0, 0, 0}, Case{2026, 1, 1, -1, 0, 0},
                   Case{2026, 257, 1, 0, 0, 0}, Case{2026, 1, 257, 0, 0, 0}, Case{2026, -11, 1, 0, 0, 0}}) {
        EXPECT_FALSE(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST(ClockTimeSpan, DifferenceSplitsIntoDaysHoursMinutesSeconds) {
    // The span is one day plus 02:03:04. Days, Hours, Minutes and Seconds each give one part of
    // that split, while the Total functions give the whole span in one unit, here a little over 26
    // hours.
    TimeSpan span = At(2026, 12, 23, 12, 3, 4) - At(2026, 12, 22, 10, 0, 0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 86400 + 2 * 3600 + 3 * 60 + 4);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4 / 3600.0);

    // Across a month and a leap day.
    EXPECT_DOUBLE_EQ((At(2024, 3, 1) - At(2024, 2, 28)).TotalDays(), 2);
    EXPECT_DOUBLE_EQ((At(2023, 3, 1) - At(2023, 2, 28)).TotalDays(), 1);
}

TEST(ClockTimeSpan, NegativeSpansHaveNegativeParts) {
    TimeSpan span = At(2026, 12, 22, 10, 0, 0) - At(2026, 12, 23, 12, 3, 4);
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -2);
    EXPECT_EQ(span.Minutes(), -3);
    EXPECT_EQ(span.Seconds(), -4);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), -(86400 + 2 * 3600 + 3 * 60 + 4));

    // The parts are cut towards zero and each carries the sign: -90.75 s is -1 min, -30 s and -750
    // ms. Rounding down instead would give -2 minutes and a positive rest.
    TimeSpan ninetySecondsBack = TimeSpan::FromSeconds(-90.75);
    EXPECT_EQ(ninetySecondsBack.Minutes(), -1);
    EXPECT_EQ(ninetySecondsBack.Seconds(), -30);
    EXPECT_EQ(ninetySecondsBack.Milliseconds(), -750);
}

TEST(ClockTimeSpan, AddingASpanToAReadingMovesItsFields) {
    // 30 + 45 seconds is 75, which carries through minute, hour, day, month and year and leaves 15
    // seconds.
    DateTime reading = At(2026, 12, 31, 23, 59, 30) + TimeSpan::FromSeconds(45);
    EXPECT_EQ(reading, At(2027, 1, 1, 0, 0, 15));
    EXPECT_EQ(At(1970, 1, 1) - TimeSpan::FromParts(0, 0, 0, 1), At(1969, 12, 31, 23, 59, 59));
}

// The clock is shared by the whole process. TearDown runs even when a test has failed, so a set
// clock does not leak into the tests that follow.
class ClockControl : public ::testing::Test {
protected:
    void TearDown() override { Engine::Clock::UseWallClock(); }
};

TEST_F(ClockControl, ASetClockStandsStillUntilAdvanced) {
    Engine::Clock::SetNow(At(2026, 12, 22, 10, 0, 0));
    EXPECT_TRUE(Engine::Clock::IsSet());
    EXPECT_EQ(Engine::Clock::Now(), At(2026, 12, 22, 10, 0, 0));
    // Read a second time on purpose: real time passes between the two calls, and a set clock must
    // not show it.
    EXPECT_EQ(Engine::Clock::Now(), At(2026, 12, 22, 10, 0, 0));

    Engine::Clock::Advance(90.5);
    EXPECT_EQ(Engine::Clock::Now() - At(2026, 12, 22, 10, 0, 0), TimeSpan::FromSeconds(90.5));
    // A negative step moves the clock back. It adds to the earlier step, so the sum is 90.5 - 3600
    // = -3509.5 seconds from the start.
    Engine::Clock::Advance(-3600);
    EXPECT_DOUBLE_EQ((Engine::Clock::Now() - At(2026, 12, 22, 10, 0, 0)).TotalSeconds(), 90.5 - 3600);
}

TEST_F(ClockControl, FrameStepsAddUpWithoutDrift) {
    DateTime start = At(2026, 12, 22, 10, 0, 0);
    Engine::Clock::SetNow(start);
    constexpr int framesPerHour = 60 * 60 * 60;
    // A sixtieth of a second is 16666.67 microseconds, not a whole number. Rounding each step to
    // 16667 would put the clock 216000 / 3 = 72000 microseconds ahead after an hour, so the
    // fraction has to be carried from step to step for the exact match below.
    for (int frame = 0; frame < framesPerHour; ++frame) Engine::Clock::Advance(1.0 / 60.0);
    EXPECT_EQ(Engine::Clock::Now(), At(2026, 12, 22, 11, 0, 0));
}

TEST_F(ClockControl, SettingAgainStartsFromTheNewReading) {
    Engine::Clock::SetNow(At(2026, 12, 22, 10, 0, 0));
    Engine::Clock::Advance(100);
    // Setting the clock replaces the reading and drops the 100 seconds advanced before it.
    Engine::Clock::SetNow(At(2030, 1, 1, 0, 0, 0));
    EXPECT_EQ(Engine::Clock::Now(), At(2030, 1, 1, 0, 0, 0));
    // Steps that are not finite leave the reading as it is.
    Engine::Clock::Advance(std::numeric_limits<double>::quiet_NaN());
    Engine::Clock::Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Engine::Clock::Now(), At(2030, 1, 1, 0, 0, 0));
}

TEST_F(ClockControl, TheWallClockFollowsTheSystemsLocalTimeAndIgnoresAdvance) {
    Engine::Clock::SetNow(At(2000, 1, 1));
    Engine::Clock::UseWallClock();
    EXPECT_FALSE(Engine::Clock::IsSet());
    // A year is far outside the window checked below, so any effect of this step on the wall clock
    // would show.
    Engine::Clock::Advance(86400 * 365.0);

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    DateTime system = At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec);
    double apart = (Engine::Clock::Now() - system).TotalSeconds();
    // The system time is in whole seconds and is read first, so Now is normally up to a second
    // later; the upper bound leaves room for a slow machine.
    EXPECT_GE(apart, -1.0);
    EXPECT_LT(apart, 5.0);
}

TEST(ClockIsoText, ReadsTheCommandLineForm) {
    EXPECT_EQ(Engine::Clock::ParseLocalIso("2026-12-22T10:00:00"), At(2026, 12, 22, 10, 0, 0));
    EXPECT_EQ(Engine::Clock::ParseLocalIso("2024-02-29 23:59:59"), At(2024, 2, 29, 23, 59, 59));
    // The last five texts, and the one with slashes, are as long as a valid one, 19 characters, so
    // a check of the length alone would pass them. A leading sign or space is something common
    // integer parsers accept, but here each digit must be in its place. Other texts are well
    // formed but name an impossible day or hour.
    for (const char* text : {"", "2026-12-22", "2026-12-22T10:00", "2026-12-22T10:00:00Z", "2026-12-22T10:00:00.5",
                             "2026-02-30T10:00:00", "2026-12-22T24:00:00", "2026/12/22T10:00:00",
                             "26-12-22T10:00:00xx", "2026-1-22T10:00:000", "+026-12-22T10:00:00",
                             " 2026-12-22T10:00:0"}) {
        EXPECT_FALSE(Engine::Clock::ParseLocalIso(text)) << text;
    }
}

}  // namespace
