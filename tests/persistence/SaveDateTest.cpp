// The date a save keeps: read back as other runtimes write it for the same culture, and always
// stamped in a form the next start can read.

#include "engine/clock/ClockControl.h"
#include "engine/clock/CultureControl.h"
#include "persistence/Data.h"
#include "platform/Culture.h"

#include <gtest/gtest.h>

namespace Tarnbolt {
namespace {

// The tests change the clock and the culture through calls that outlast a test, so TearDown sets
// both back, also after a failed assertion.
class SaveDate : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::Clock::UseWallClock();
        Engine::Culture::UseEnvironment();
    }
};

TEST_F(SaveDate, NumbersWithOrWithoutTheirPaddingZerosAreRead) {
    struct Case {
        const char* culture;
        const char* text;
    };
    // The same reading is expected from each text. In the en_US text the month comes first, so
    // 12/22 is 22 December there as well.
    const auto reading = Engine::DateTime::FromParts(2026, 12, 22, 9, 5, 3);
    for (const Case& c : {Case{"ru_RU", "22.12.2026 9:05:03"}, Case{"ru_RU", "22.12.2026 09:05:03"},
                          Case{"zh_CN", "2026/12/22 9:05:03"}, Case{"zh_CN", "2026/12/22 09:05:03"},
                          Case{"de_DE", "22.12.2026 9:05:03"}, Case{"en_US", "12/22/2026 09:05:03 AM"}}) {
        ASSERT_TRUE(Engine::Culture::SetCurrent(c.culture));
        EXPECT_EQ(Engine::Culture::ParseDateTime(c.text), reading) << c.culture << ": " << c.text;
    }
    // A one-digit month and day and the hour 0 show that padding is optional for these numbers
    // too.
    const auto early = Engine::DateTime::FromParts(2026, 1, 2, 0, 7, 0);
    ASSERT_TRUE(Engine::Culture::SetCurrent("zh_CN"));
    EXPECT_EQ(Engine::Culture::ParseDateTime("2026/1/2 0:07:00"), early);
    EXPECT_EQ(Engine::Culture::ParseDateTime("2026/01/02 00:07:00"), early);
}

// Each text departs from its culture's form in one way: a two-digit or five-digit year, no
// seconds, a trailing word, a one-digit minute or a three-digit hour. Parsing must give no value
// instead of a guess.
TEST_F(SaveDate, TextsThatCouldNameAnotherReadingStayUnreadable) {
    struct Case {
        const char* culture;
        const char* text;
    };
    for (const Case& c : {Case{"ru_RU", "22.12.26 9:05:03"}, Case{"ru_RU", "22.12.2026 9:05"},
                          Case{"zh_CN", "26/12/22 9:05:03"}, Case{"de_DE", "22.12.2026 9:05:03 Uhr"},
                          Case{"de_DE", "22.12.02026 9:05:03"}, Case{"de_DE", "22.12.2026 9:5:03"},
                          Case{"de_DE", "22.12.2026 009:05:03"}}) {
        ASSERT_TRUE(Engine::Culture::SetCurrent(c.culture));
        EXPECT_FALSE(Engine::Culture::ParseDateTime(c.text)) << c.culture << ": " << c.text;
    }
}

TEST_F(SaveDate, AClockPastTheYear9999StampsADateTheNextStartReads) {
    ASSERT_TRUE(Engine::Culture::SetCurrent("de_DE"));
    const auto last = *Engine::DateTime::FromParts(9999, 12, 31, 23, 59, 59);
    // Sets the clock 400 days past the last second of 9999, which falls in the year 10001 and
    // needs five digits.
    Engine::Clock::SetNow(last + Engine::TimeSpan::FromSeconds(86400.0 * 400));
    Data data;
    data.SetDateNow();
    ASSERT_TRUE(data.Date);
    // The stamp is held at the last second of 9999, so the text parses and gives exactly that
    // time.
    EXPECT_EQ(Engine::Culture::ParseDateTime(*data.Date), last) << *data.Date;
}

}  // namespace
}  // namespace Tarnbolt
