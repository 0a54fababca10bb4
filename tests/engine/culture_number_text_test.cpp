// Number texts of a culture: fixed decimals, the default float text and integers.

#include "engine/clock/CultureControl.h"
#include "platform/Culture.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

namespace Culture = Engine::Culture;

class CultureNumberText : public ::testing::Test {
protected:
    // Without this the last culture used would decide the separator in whatever test runs next.
    void TearDown() override { Culture::UseEnvironment(); }

    static void Use(const char* name) { ASSERT_TRUE(Culture::SetCurrent(name)) << name; }
};

// The value is a float, so a literal such as 1.005f is already the nearest binary number,
// 1.00499999523, before any text is made from it.
struct NumberCase {
    float value;
    const char* enUS;
    const char* deDE;
};

// PatternText works in two steps: first the value's 7-digit decimal text, then rounding of that
// text with halves going away from zero. 1.005f is first "1.005" and then 1.01, and 123456.789f is
// first 123456.8 and then 123456.80.
TEST_F(CultureNumberText, PatternTextHasOneIntegerDigitAndExactlyTheDecimalsAsked) {
    const NumberCase cases[] = {
        {2.5f, "2.50", "2,50"},
        {0.4f, "0.40", "0,40"},
        {0.0f, "0.00", "0,00"},
        {1.1f, "1.10", "1,10"},
        {5.000002f, "5.00", "5,00"},
        {999.999f, "1000.00", "1000,00"},
        {1234567.0f, "1234567.00", "1234567,00"},
        {-1.5f, "-1.50", "-1,50"},
        // Halves round away from zero on the float's 7-digit text, whatever its binary value.
        {1.005f, "1.01", "1,01"},
        {0.125f, "0.13", "0,13"},
        {2.675f, "2.68", "2,68"},
        {-0.125f, "-0.13", "-0,13"},
        {0.005f, "0.01", "0,01"},
        {0.0049f, "0.00", "0,00"},
        // Only 7 significant digits of a float are taken.
        {123456.789f, "123456.80", "123456,80"},
        {1e20f, "100000000000000000000.00", "100000000000000000000,00"},
        // A negative value that rounds to zero has no sign.
        {-0.004f, "0.00", "0,00"},
        {-0.0f, "0.00", "0,00"},
    };
    for (const char* name : {"en_US", "de_DE"}) {
        Use(name);
        for (const NumberCase& c : cases) {
            // The name is wrapped in std::string because == on two const char* compares addresses
            // and not letters.
            EXPECT_EQ(Culture::PatternText(c.value, 2), std::string(name) == "en_US" ? c.enUS : c.deDE)
                << name << " " << c.value;
        }
    }
    Use("en_US");
    // A half again goes away from zero: rounding to even would give 2.
    EXPECT_EQ(Culture::PatternText(2.5f, 0), "3");
    EXPECT_EQ(Culture::PatternText(0.4f, 0), "0");
    // At one decimal 0.125 is no half, as it lies nearer to 0.1 than to 0.2.
    EXPECT_EQ(Culture::PatternText(0.125f, 1), "0.1");
    EXPECT_EQ(Culture::PatternText(3.14159f, 4), "3.1416");
}

// FixedPointText skips the 7-digit step and rounds the exact binary value, so it differs from
// PatternText: 1.005f gives 1.00 and not 1.01. The exact halves 0.125 and 0.375 go to the even
// digits, 0.12 and 0.38. A negative value that rounds to zero keeps its sign here.
TEST_F(CultureNumberText, FixedPointTextRoundsTheExactValueHalvesToEven) {
    const NumberCase cases[] = {
        {2.5f, "2.50", "2,50"},
        {0.4f, "0.40", "0,40"},
        {0.7f, "0.70", "0,70"},
        {1.005f, "1.00", "1,00"},  // really 1.00499999523...
        {0.125f, "0.12", "0,12"},  // an exact half
        {0.375f, "0.38", "0,38"},
        {123456.789f, "123456.79", "123456,79"},
        {1e20f, "100000002004087734272.00", "100000002004087734272,00"},
        {-1.5f, "-1.50", "-1,50"},
        {-0.001f, "-0.00", "-0,00"},
        {0.0f, "0.00", "0,00"},
    };
    for (const char* name : {"en_US", "de_DE"}) {
        Use(name);
        for (const NumberCase& c : cases) {
            EXPECT_EQ(Culture::FixedPointText(c.value, 2), std::string(name) == "en_US" ? c.enUS : c.deDE)
                << name << " " << c.value;
        }
    }
}

// Digits are added just until the text reads back to the same float, and zeros fill the remaining
// places: 999999936 becomes 999999940. These cases are plain from 0.0001 up to below 1E+09 and use
// an exponent of at least two digits outside that. Negative zero keeps its sign.
TEST_F(CultureNumberText, FloatTextIsTheShortestTextThatReadsBack) {
    const NumberCase cases[] = {
        {150.0f, "150", "150"},
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {2.5f, "2.5", "2,5"},
        {-1.5f, "-1.5", "-1,5"},
        {0.1f, "0.1", "0,1"},
        {1.1f, "1.1", "1,1"},
        {999.99f, "999.99", "999,99"},
        {1.0f / 3.0f, "0.33333334", "0,33333334"},
        {5.000002f, "5.000002", "5,000002"},
        {1e7f, "10000000", "10000000"},
        {16777216.0f, "16777216", "16777216"},
        {123456789.0f, "123456790", "123456790"},
        {999999936.0f, "999999940", "999999940"},
        {1e9f, "1E+09", "1E+09"},
        {1.5e10f, "1.5E+10", "1,5E+10"},
        {std::numeric_limits<float>::max(), "3.4028235E+38", "3,4028235E+38"},
        {0.0001f, "0.0001", "0,0001"},
        {0.00012f, "0.00012", "0,00012"},
        {1e-5f, "1E-05", "1E-05"},
        {-2.5e-7f, "-2.5E-07", "-2,5E-07"},
        {std::numeric_limits<float>::denorm_min(), "1E-45", "1E-45"},
    };
    for (const char* name : {"en_US", "de_DE"}) {
        Use(name);
        for (const NumberCase& c : cases) {
            EXPECT_EQ(Culture::FloatText(c.value), std::string(name) == "en_US" ? c.enUS : c.deDE)
                << name << " " << c.value;
        }
    }
}

TEST_F(CultureNumberText, FloatTextOfAnyFloatReadsBackToTheSameFloat) {
    Use("de_DE");
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(20261222);
    // Without arguments the range is the whole of uint32, so any bit pattern can come up,
    // including denormals and negative zero.
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        float value = std::bit_cast<float>(bits(random));
        // Infinities and NaN have symbols that strtof would not read back. They are skipped
        // without counting, so 20000 finite values are really checked.
        if (!std::isfinite(value)) continue;
        std::string text = Culture::FloatText(value);
        std::string plain = text;
        // The text has the German comma, while strtof in the default C locale expects a point.
        for (char& c : plain) {
            if (c == ',') c = '.';
        }
        // The bits are compared because 0 and -0 are equal as floats, and a lost sign would go
        // unnoticed.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(std::strtof(plain.c_str(), nullptr)), std::bit_cast<std::uint32_t>(value))
            << text;
        ++checked;
    }
}

// The number of decimals asked for has no effect on these values: nothing is appended to "NaN" or
// to the infinity sign.
TEST_F(CultureNumberText, ValuesThatAreNotNumbersUseTheCulturesSymbols) {
    Use("en_US");
    float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Culture::FloatText(infinity), "\u221E");
    EXPECT_EQ(Culture::FloatText(-infinity), "-\u221E");
    EXPECT_EQ(Culture::PatternText(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(Culture::FixedPointText(-infinity, 2), "-\u221E");
}

TEST_F(CultureNumberText, IntegersArePlainDigitsWithoutGrouping) {
    for (const char* name : {"en_US", "de_DE", "ru_RU"}) {
        Use(name);
        EXPECT_EQ(Culture::IntegerText(0), "0");
        EXPECT_EQ(Culture::IntegerText(1234567), "1234567");
        EXPECT_EQ(Culture::IntegerText(-42), "-42");
        // The magnitude of LLONG_MIN is one more than LLONG_MAX, so code that negates the value
        // before writing its digits would overflow.
        EXPECT_EQ(Culture::IntegerText(LLONG_MIN), "-9223372036854775808");
    }
}

TEST_F(CultureNumberText, SeparatorAndDigitsFollowTheCultureWithLatinDigitsAlways) {
    struct Case {
        const char* culture;
        const char* separator;
    };
    // ar_SA and fa_IR get a point, the separator that goes with Latin digits, and not the Arabic
    // decimal separator.
    for (Case c : {Case{"en_US", "."}, Case{"de_DE", ","}, Case{"ru_RU", ","}, Case{"ja_JP", "."},
                   Case{"fr_FR", ","}, Case{"ar_SA", "."}, Case{"fa_IR", "."}}) {
        Use(c.culture);
        EXPECT_EQ(Culture::DecimalSeparator(), c.separator) << c.culture;
        // Four integer digits would show a grouping mark if one were written. PatternText fills up
        // to "50", while FloatText below stops at "5".
        std::string text = Culture::PatternText(1234.5f, 2);
        EXPECT_EQ(text, std::string("1234") + c.separator + "50") << c.culture;
        EXPECT_EQ(Culture::FloatText(1234.5f), std::string("1234") + c.separator + "5") << c.culture;
    }
}

}  // namespace
