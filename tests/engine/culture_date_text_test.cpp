// Date and time texts of a culture: what is written, that it reads back, and what is refused.

#include "engine/clock/CultureControl.h"
#include "engine/services_test_support.h"
#include "platform/Culture.h"

#include <unicode/locid.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::DateTime;
namespace Culture = Engine::Culture;

// Builds a reading from parts. FromParts gives an empty result for an impossible date, and the
// throw makes a mistyped test date fail by name instead of being dereferenced.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int microsecond = 0) {
    auto reading = DateTime::FromParts(year, month, day, hour, minute, second, microsecond);
    if (!reading) throw std::invalid_argument("not a date");
    return *reading;
}

// Readings that exercise the fields: morning and afternoon, midnight and noon, single-digit days
// and months, a leap day, the first and last years.
std::vector<DateTime> SampleReadings() {
    // Midnight and noon are both written as 12 on a 12-hour clock, so just the AM/PM marker tells
    // them apart when read back. The microseconds stay 0 here because the text cannot carry them.
    return {At(2026, 12, 22, 10, 0, 7), At(2026, 1, 2, 23, 59, 59), At(2024, 2, 29, 0, 0, 0), At(2031, 7, 4, 12, 0, 1),
            At(1999, 10, 31, 12, 30, 45), At(1, 1, 1, 0, 0, 0), At(9999, 12, 31, 23, 59, 59)};
}

class CultureDateText : public ::testing::Test {
protected:
    // The chosen culture outlives the test that set it. Without this reset the next test would
    // start in whichever culture was used last.
    void TearDown() override { Culture::UseEnvironment(); }

    // A refused name is recorded as a fatal failure, but ASSERT leaves just this helper. The
    // calling test goes on, still in the culture it had before.
    static void Use(const char* name) { ASSERT_TRUE(Culture::SetCurrent(name)) << name; }
};

TEST_F(CultureDateText, WritesShortDateWithFourDigitYearThenLongTime) {
    struct Case {
        const char* culture;
        const char* text;
    };
    for (Case c : {Case{"en_US", "12/22/2026 10:00:07\u202FAM"}, Case{"de_DE", "22.12.2026 10:00:07"},
                   Case{"ru_RU", "22.12.2026 10:00:07"}, Case{"ja_JP", "2026/12/22 10:00:07"},
                   Case{"fr_FR", "22/12/2026 10:00:07"}, Case{"en_GB", "22/12/2026 10:00:07"}}) {
        Use(c.culture);
        EXPECT_EQ(Culture::DateTimeText(At(2026, 12, 22, 10, 0, 7)), c.text) << c.culture;
    }
    Use("en_US");
    // Day and month get no leading zero, and 23 becomes 11 PM. In the line below, five past
    // midnight is 12:05 AM and not 0:05.
    EXPECT_EQ(Culture::DateTimeText(At(2026, 1, 2, 23, 59, 59)), "1/2/2026 11:59:59\u202FPM");
    EXPECT_EQ(Culture::DateTimeText(At(2026, 1, 2, 0, 5, 0)), "1/2/2026 12:05:00\u202FAM");
}

TEST_F(CultureDateText, EveryRequiredCultureReadsBackItsOwnTextToTheSecond) {
    for (const char* name : {"en_US", "de_DE", "ru_RU", "ja_JP", "ar_SA"}) {
        Use(name);
        for (DateTime reading : SampleReadings()) {
            std::string text = Culture::DateTimeText(reading);
            EXPECT_EQ(Culture::ParseDateTime(text), reading) << name << ": " << text;
        }
    }
}

TEST_F(CultureDateText, TheFractionOfASecondIsDroppedNotRounded) {
    Use("de_DE");
    // Rounding would give 10:00:08. The text must stay at 07, and reading it back gives the
    // reading without its microseconds.
    std::string text = Culture::DateTimeText(At(2026, 12, 22, 10, 0, 7, 999'999));
    EXPECT_EQ(text, "22.12.2026 10:00:07");
    EXPECT_EQ(Culture::ParseDateTime(text), At(2026, 12, 22, 10, 0, 7));
}

TEST_F(CultureDateText, OtherCalendarsAndNativeDigitsAreReplacedByGregorianAndLatinDigits) {
    // Looks for the two-byte UTF-8 forms: U+0663, for instance, is D9 A3. Writing the bound as i +
    // 1 < size keeps an empty text from wrapping around, as size() - 1 would.
    auto hasArabicIndicDigit = [](const std::string& text) {
        // U+0660..U+0669 and U+06F0..U+06F9 in UTF-8.
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            // char may be signed, and then 0xD9 would compare as a negative number and never
            // match.
            auto lead = static_cast<unsigned char>(text[i]);
            auto next = static_cast<unsigned char>(text[i + 1]);
            if ((lead == 0xD9 && next >= 0xA0 && next <= 0xA9) || (lead == 0xDB && next >= 0xB0 && next <= 0xB9)) {
                return true;
            }
        }
        return false;
    };
    DateTime reading = At(2026, 12, 22, 10, 0, 7);
    // These cultures would by default or by keyword bring another calendar or other digits. The
    // year 2026 is 2569 in the Buddhist calendar and 115 in the roc one.
    for (const char* name : {"ar_SA", "th_TH", "ja_JP@calendar=japanese", "fa_IR", "ar_EG", "he_IL@calendar=hebrew",
                             "zh_TW@calendar=roc", "hi_IN@numbers=deva"}) {
        Use(name);
        std::string text = Culture::DateTimeText(reading);
        // Finding "2026" proves both points at once: the year is Gregorian and the digits are
        // Latin. That also covers the Devanagari digits, which the helper above does not look for.
        EXPECT_NE(text.find("2026"), std::string::npos) << name << ": " << text;
        EXPECT_NE(text.find("10:00:07"), std::string::npos) << name << ": " << text;
        EXPECT_FALSE(hasArabicIndicDigit(text)) << name << ": " << text;
        EXPECT_EQ(Culture::ParseDateTime(text), reading) << name << ": " << text;
    }
    Use("ja_JP@calendar=japanese");
    // The calendar keyword has no effect on the text: it is the same as for plain ja_JP.
    EXPECT_EQ(Culture::DateTimeText(reading), "2026/12/22 10:00:07");
}

TEST_F(CultureDateText, EveryCultureTheLibraryKnowsReadsBackItsOwnText) {
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    // If the library came with hardly any locale data, the loop below would pass without proving
    // much.
    ASSERT_GT(count, 100);
    for (int32_t i = 0; i < count; ++i) {
        const char* name = locales[i].getName();
        ASSERT_TRUE(Culture::SetCurrent(name)) << name;
        // Three readings per culture: a late evening that needs the PM marker on 12-hour clocks,
        // noon on a leap day, and the first year.
        for (DateTime reading : {At(2026, 1, 2, 23, 59, 59), At(2024, 2, 29, 12, 0, 0), At(1, 1, 1, 0, 0, 0)}) {
            std::string text = Culture::DateTimeText(reading);
            ASSERT_EQ(Culture::ParseDateTime(text), reading) << name << ": " << text;
        }
    }
}

TEST_F(CultureDateText, ParsingIsStrict) {
    struct Case {
        const char* culture;
        const char* text;
        const char* why;
    };
    // Most of these texts are one change away from one that would be read. A text is refused as a
    // whole: no leading or trailing part is skipped, and no field is carried over, so 30 February
    // does not turn into 2 March.
    for (Case c : {
             Case{"en_US", "", "empty"},
             Case{"en_US", "12/22/2026 10:00:07\u202FAM junk", "trailing junk"},
             Case{"en_US", "12/22/2026 10:00:07\u202FAM ", "trailing space"},
             Case{"en_US", " 12/22/2026 10:00:07\u202FAM", "leading space"},
             Case{"en_US", "12-22-2026 10:00:07\u202FAM", "wrong date separator"},
             Case{"en_US", "12/22/2026 10.00.07\u202FAM", "wrong time separator"},
             Case{"en_US", "12/22/2026 10:00:07", "no AM/PM marker"},
             Case{"en_US", "12/22/2026 10:00\u202FAM", "no seconds"},
             Case{"en_US", "12/22/26 10:00:07\u202FAM", "two-digit year"},
             Case{"en_US", "22/12/2026 10:00:07\u202FAM", "day and month in another culture's order"},
             Case{"en_US", "2/30/2026 10:00:07\u202FAM", "30 February"},
             Case{"en_US", "12/22/2026 13:00:07\u202FPM", "hour 13 on a 12-hour clock"},
             Case{"en_US", "12/22/2026  10:00:07\u202FAM", "two spaces"},
             Case{"en_US", "12/22/2026\t10:00:07\u202FAM", "a tab for the space"},
             Case{"en_US", "not a date", "words"},
             Case{"en_US", "\xFF\xFE", "not UTF-8"},
             Case{"de_DE", "22.12.2026 10:00:07.5", "a fraction of a second"},
             Case{"de_DE", "22.12.2026 24:00:00", "hour 24"},
             Case{"de_DE", "22.12.2026 10:60:00", "minute 60"},
             Case{"de_DE", "31.04.2026 10:00:00", "31 April"},
             Case{"de_DE", "22/12/2026 10:00:07", "the French separator"},
             Case{"de_DE", "2026.12.22 10:00:07", "the year first"},
             Case{"de_DE", "22.12.-2026 10:00:07", "a negative year"},
             Case{"de_DE", "22.12.2026 10:00:07 Uhr", "a suffix"},
             Case{"ja_JP", "22/12/2026 10:00:07", "day first in a year-first culture"},
             Case{"ja_JP", "2026/22/12 10:00:07", "day before month"},
         }) {
        Use(c.culture);
        // Refusal is an empty result and not an exception, even for bytes that are not UTF-8.
        EXPECT_FALSE(Culture::ParseDateTime(c.text)) << c.culture << ": " << c.why;
    }
}

TEST_F(CultureDateText, TextOfAnotherCultureIsUnreadable) {
    // Day 22 cannot be a month. A reader that takes day and month in the other order therefore
    // fails, and does not return a different valid date.
    DateTime reading = At(2026, 12, 22, 10, 0, 7);
    struct Case {
        const char* writer;
        const char* reader;
    };
    for (Case c : {Case{"de_DE", "en_US"}, Case{"en_US", "de_DE"}, Case{"ja_JP", "ru_RU"}, Case{"ru_RU", "ja_JP"},
                   Case{"en_US", "ja_JP"}, Case{"ar_SA", "en_US"}, Case{"en_US", "ar_SA"}}) {
        Use(c.writer);
        std::string text = Culture::DateTimeText(reading);
        // The text was made under the writer's culture. Switching now affects just the reading.
        Use(c.reader);
        EXPECT_FALSE(Culture::ParseDateTime(text)) << c.writer << " text read as " << c.reader << ": " << text;
    }
}

TEST_F(CultureDateText, AnyKindOfSpaceAndMissingDirectionMarksAreAccepted) {
    Use("en_US");
    // The culture writes a narrow no-break space before AM/PM; older writers used a plain one.
    EXPECT_EQ(Culture::ParseDateTime("12/22/2026 10:00:07 AM"), At(2026, 12, 22, 10, 0, 7));
    // No-break spaces are accepted between date and time too, not just before the marker. PM turns
    // 10 into 22. A tab or a second space is still refused, as ParsingIsStrict shows.
    EXPECT_EQ(Culture::ParseDateTime("12/22/2026\u00A010:00:07\u00A0PM"), At(2026, 12, 22, 22, 0, 7));
    Use("es_US");
    // "a. m." holds a no-break space of its own.
    EXPECT_EQ(Culture::ParseDateTime("22/12/2026 10:00:07 a. m."), At(2026, 12, 22, 10, 0, 7));
    Use("ar_SA");
    std::string written = Culture::DateTimeText(At(2026, 12, 22, 10, 0, 7));
    std::string withoutMarks;
    for (std::size_t i = 0; i < written.size(); ++i) {
        // U+200F takes three bytes in UTF-8: i += 2 and the loop's own ++i step over them. Near
        // the end of the text compare uses the bytes that are left, so it does not read past the
        // end.
        if (written.compare(i, 3, "\u200F") == 0) {
            i += 2;
            continue;
        }
        withoutMarks += written[i];
    }
    // If the culture wrote no direction marks, nothing would have been removed and the check below
    // would prove nothing.
    ASSERT_NE(withoutMarks, written);
    EXPECT_EQ(Culture::ParseDateTime(withoutMarks), At(2026, 12, 22, 10, 0, 7));
}

// Has no Use helper, because here the result of SetCurrent and the name it leaves behind are
// themselves under test.
class CultureSelection : public ::testing::Test {
protected:
    void TearDown() override { Culture::UseEnvironment(); }
};

TEST_F(CultureSelection, NamesInTheirCommonFormsAreAccepted) {
    struct Case {
        const char* given;
        const char* name;
    };
    // Dashes become underscores, and an encoding such as .UTF-8 is dropped together with @euro,
    // while @calendar=japanese stays part of the name. de_XX passes although XX is no known
    // region: a known language is enough.
    for (Case c : {Case{"de_DE", "de_DE"}, Case{"de-DE", "de_DE"}, Case{"de_DE.UTF-8", "de_DE"},
                   Case{"de_DE.UTF-8@euro", "de_DE"}, Case{"C", "en_US_POSIX"}, Case{"POSIX", "en_US_POSIX"},
                   Case{"C.UTF-8", "en_US_POSIX"}, Case{"ja_JP@calendar=japanese", "ja_JP@calendar=japanese"},
                   Case{"pt_BR", "pt_BR"}, Case{"de_XX", "de_XX"}}) {
        ASSERT_TRUE(Culture::SetCurrent(c.given)) << c.given;
        EXPECT_EQ(Culture::Name(), c.name) << c.given;
    }
}

TEST_F(CultureSelection, AnUnknownNameIsRefusedAndTheCultureStays) {
    ASSERT_TRUE(Culture::SetCurrent("de_DE"));
    // Refused are unknown languages, names without a language such as "_DE" or ".UTF-8", and names
    // with characters that do not belong in one.
    for (const char* name : {"", "xx_YY", "qq", "de DE", "../../etc/passwd", "_DE", "de_DE@calendar=x y", ".UTF-8"}) {
        EXPECT_FALSE(Culture::SetCurrent(name)) << name;
        // Checked after each refusal, so a failed call that changed the culture for a moment would
        // show up at the name that caused it.
        EXPECT_EQ(Culture::Name(), "de_DE") << name;
    }
}

TEST_F(CultureSelection, TheEnvironmentNamesTheCultureLcAllFirstThenLang) {
    {
        // Both variables are set, so the result shows which one wins. They live in this block
        // alone, and are gone before the next block and before TearDown reads the environment
        // again.
        EngineTest::ScopedVariable all("LC_ALL", "ru_RU.UTF-8");
        EngineTest::ScopedVariable lang("LANG", "de_DE.UTF-8");
        Culture::UseEnvironment();
        EXPECT_EQ(Culture::Name(), "ru_RU");
    }
    {
        // LC_ALL is present but empty. That counts as not set, so LANG decides.
        EngineTest::ScopedVariable all("LC_ALL", "");
        EngineTest::ScopedVariable lang("LANG", "de_DE.UTF-8");
        Culture::UseEnvironment();
        EXPECT_EQ(Culture::Name(), "de_DE");
        // The culture taken from the environment must also shape the texts, not just be reported
        // by Name.
        EXPECT_EQ(Culture::DateTimeText(At(2026, 12, 22, 10, 0, 7)), "22.12.2026 10:00:07");
    }
    {
        // With neither variable naming a culture the result is en_US_POSIX, the same as for the
        // name "C".
        EngineTest::ScopedVariable all("LC_ALL", std::nullopt);
        EngineTest::ScopedVariable lang("LANG", std::nullopt);
        Culture::UseEnvironment();
        EXPECT_EQ(Culture::Name(), "en_US_POSIX");
    }
}

TEST_F(CultureSelection, AnUnknownCultureInTheEnvironmentFallsBackWithAWarning) {
    EngineTest::ScopedVariable all("LC_ALL", "xx_YY.UTF-8");
    // Must exist before UseEnvironment runs, because the warning is raised during that call.
    EngineTest::WarningCapture capture;
    Culture::UseEnvironment();
    EXPECT_EQ(Culture::Name(), "en_US_POSIX");
    ASSERT_EQ(capture.warnings.size(), 1u);
    // The warning quotes the name as it stands in the environment, with its encoding suffix, so
    // that a user can find the setting.
    EXPECT_NE(capture.warnings[0].find("xx_YY.UTF-8"), std::string::npos);
}

}  // namespace
