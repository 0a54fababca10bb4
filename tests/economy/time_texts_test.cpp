// Time texts: the countdown text, and the time since the save date stamped into the Data record.

#include "economy/TimeSub.h"
#include "economy/Timer.h"
#include "economy_test_support.h"
#include "engine/clock/ClockControl.h"
#include "persistence/DataManager.h"
#include "platform/Clock.h"
#include "platform/Culture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Extensoins::Timer;
using Extensoins::TimeSub;

TEST(TimerText, WritesDaysHoursAndMinutesWhenNotZeroAndAlwaysTheSecondsItReads) {
    ASSERT_TRUE(Engine::Culture::SetCurrent("en_US"));
    struct Case {
        float seconds;
        const char* text;
        long long wholeSeconds;  // what the text reads, for a countdown that writes it only when it changes
    };
    const Case cases[] = {
        {3725, "1h 2m 5s", 3725},
        {60, "1m 0s", 60},
        {0, "0s", 0},
        {125, "2m 5s", 125},
        {0.4f, "0s", 0},
        {59.9996f, "1m 0s", 60},  // rounded to the millisecond first
        {59.9994f, "59s", 59},
        {3600, "1h 0s", 3600},
        {90061, "1d 1h 1m 1s", 90061},
        {86400, "1d 0s", 86400},
        {-3725, "-1h -2m -5s", -3725},
        {-0.4f, "0s", 0},
        {std::nanf(""), "0s", 0},
        {1e30f, "10675199d 2h 48m 5s", 922337203685},  // held at the longest span
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Timer::TimerText(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(Timer::WholeSeconds(c.seconds), c.wholeSeconds) << c.seconds;
    }
    Engine::Culture::UseEnvironment();
}

// TimeSub takes no arguments: it reads the clock, the culture and DataManager::data. The fixture
// therefore pins all three, and hands the clock and the culture back afterwards so that later
// tests do not inherit them.
class TimeSinceSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Engine::Culture::SetCurrent("en_US"));
        Engine::Clock::SetNow(*now);
        // The fixture and DataManager share one record, so a later change to record->Date is seen
        // by TimeSub at once.
        Tarnbolt::DataManager::data = record;
    }
    void TearDown() override {
        Tarnbolt::DataManager::data.reset();
        Engine::Clock::UseWallClock();
        Engine::Culture::UseEnvironment();
    }
    // The text is written in the culture current at the call, so a test has to choose the culture
    // first.
    void SavedAgo(Engine::TimeSpan ago) { record->Date = Engine::Culture::DateTimeText(*now - ago); }

    const std::optional<Engine::DateTime> now = Engine::DateTime::FromParts(2026, 12, 22, 10, 0, 7);
    std::shared_ptr<Tarnbolt::Data> record = std::make_shared<Tarnbolt::Data>();
};

TEST_F(TimeSinceSave, CountsWholeSecondsAndNamesThePartsThatAreNotZero) {
    struct Case {
        Engine::TimeSpan ago;
        float seconds;
        const char* text;
    };
    // Unlike the countdown text, zero seconds are left out too, which leaves the space after the
    // last part: "2m ". The sum for the second case is 86400 + 7200 + 5 = 93605.
    const Case cases[] = {
        {Engine::TimeSpan::FromParts(0, 0, 2, 0), 120, "2m "},
        {Engine::TimeSpan::FromParts(1, 2, 0, 5), 93605, "1d 2h 5s"},
        {Engine::TimeSpan::FromParts(0, 2, 0, 0), 7200, "2h "},
        {Engine::TimeSpan::FromParts(0, 0, 0, 59), 59, "59s"},
        {Engine::TimeSpan::FromParts(400, 0, 0, 0), 34560000, "400d "},
        {Engine::TimeSpan{}, 0, ""},
        // A save date in the future: the clock was set back.
        {-Engine::TimeSpan::FromParts(0, 0, 1, 30), -90, "-1m -30s"},
    };
    for (const Case& c : cases) {
        SavedAgo(c.ago);
        EXPECT_EQ(TimeSub::GetRemainTime(), c.seconds) << *record->Date;
        EXPECT_EQ(TimeSub::GetEarnedTime(), c.text) << *record->Date;
    }
}

TEST_F(TimeSinceSave, TheFractionOfASecondOfTheClockIsDropped) {
    SavedAgo(Engine::TimeSpan::FromParts(0, 0, 1, 0));
    // The clock now stands at 10:00:07.9 and the save date at 9:59:07, a gap of 60.9 s that must
    // count as 60.
    Engine::Clock::Advance(0.9);
    EXPECT_EQ(TimeSub::GetRemainTime(), 60);
}

TEST_F(TimeSinceSave, ADateTheCultureCannotReadCountsAsNoTimeWithOneWarning) {
    ASSERT_TRUE(Engine::Culture::SetCurrent("de_DE"));
    SavedAgo(Engine::TimeSpan::FromParts(0, 3, 0, 0));
    ASSERT_TRUE(Engine::Culture::SetCurrent("de_DE"));
    EXPECT_EQ(TimeSub::GetRemainTime(), 10800);  // read in the culture it was written in

    ASSERT_TRUE(Engine::Culture::SetCurrent("en_US"));  // the device's region changed since
    EconomyTest::WarningCapture log;
    EXPECT_EQ(TimeSub::GetRemainTime(), 0);
    EXPECT_EQ(TimeSub::GetEarnedTime(), "");
    EXPECT_EQ(TimeSub::GetRemainTime(), 0);
    // Three reads of the same text give one warning. This is an ASSERT because the next line
    // indexes the first entry.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(*record->Date), std::string::npos);

    record->Date = "not a date";  // another unreadable text is reported again
    EXPECT_EQ(TimeSub::GetRemainTime(), 0);
    record->Date.reset();  // so is a record without a date
    EXPECT_EQ(TimeSub::GetEarnedTime(), "");
    EXPECT_EQ(log.warnings.size(), 3u);
}

}  // namespace
