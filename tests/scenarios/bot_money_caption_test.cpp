// The bots read prices and the wallet from the captions as the game shows them.
#include "app/bots/MoneyCaption.h"
#include "economy/MoneySuffixes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

struct Case {
    std::string caption;
    std::optional<double> log10;
};

TEST(BotMoneyCaption, ReadsEveryShownFormIntoOneNumberAcrossTiers) {
    const auto suffixes = Tarnbolt::DefaultMoneySuffixes();
    const Case cases[] = {
        {"100 ", 2.0},
        {"1 K", 3.0},
        {"1.10 K", std::log10(1100.0)},
        {"1,10 K", std::log10(1100.0)},  // a culture with a decimal comma
        {"$150 M", std::log10(150e6)},
        {"3.50 aa", std::log10(3.5) + 15},  // "aa" is the tier after "T"
        {"1100 zz", std::log10(1100.0) + 3 * 680},
        {"1E+12 zz", 12.0 + 3 * 680},
        {"0 ", -std::numeric_limits<double>::infinity()},
        {"", std::nullopt},
        {"Sold out", std::nullopt},
        {"12 Q", std::nullopt},              // no such suffix
        {"1.23e45", std::log10(1.23) + 45},  // the notations with a power of ten
        {"$123e42", std::log10(123.0) + 42},
        {"1,50e3", std::log10(1500.0)},
        {"2e", std::nullopt},
        {"2e4x", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> read = Bots::ReadMoneyCaption(c.caption, suffixes);
        ASSERT_EQ(read.has_value(), c.log10.has_value()) << "'" << c.caption << "'";
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.log10) << "'" << c.caption << "'";
        }
    }
}

}  // namespace
