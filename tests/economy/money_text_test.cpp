// Money texts: the number in the device culture, a space and the suffix of the tier.

#include "economy/MoneySuffixes.h"
#include "economy_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using EconomyTest::MoneyTest;

struct TextCase {
    float money;
    int tier;
    const char* enUS;
    const char* deDE;
};

TEST_F(MoneyTest, ParseMoneyNormalisesAndWritesFractionsWithTwoDecimals) {
    const TextCase cases[] = {
        {2, 0, "2 ", "2 "},  // tier 0 has an empty suffix, the space stays
        {2.5f, 0, "2.50 ", "2,50 "},
        {150, 1, "150 K", "150 K"},
        {1100, 0, "1.10 K", "1,10 K"},
        {999.99f, 0, "999.99 ", "999,99 "},
        {0.5f, 2, "0.50 M", "0,50 M"},  // below 1: not moved down a tier
        {5000002, 1, "5.00 B", "5,00 B"},
        {1.005f, 4, "1.01 T", "1,01 T"},
        {12, 5, "12 aa", "12 aa"},
        {0, 0, "0 ", "0 "},
        {999.9999f, 0, "1.00 K", "1,00 K"},  // what rounds to 1000 shows the next tier
        {999.996f, 1, "1.00 M", "1,00 M"},
        {999.994f, 1, "999.99 K", "999,99 K"},
    };
    for (const char* culture : {"en_US", "de_DE"}) {
        ASSERT_TRUE(Engine::Culture::SetCurrent(culture));
        for (const TextCase& c : cases) {
            const char* expected = std::string(culture) == "en_US" ? c.enUS : c.deDE;
            EXPECT_EQ(manager->ParseMoney(c.money, c.tier), expected) << culture << " " << c.money;
            EXPECT_EQ(manager->ParseWithMoney(c.money, c.tier), std::string("$") + expected) << culture;
        }
    }
}

TEST_F(MoneyTest, ParseUIcWritesTheMantissaAsGivenWithTwoDecimals) {
    EXPECT_EQ(manager->ParseUIc(2.5f, 1), "2.50 K");
    EXPECT_EQ(manager->ParseUIc(1500, 0), "1500.00 ");  // not normalised
    EXPECT_EQ(manager->ParseUIc(2, 0), "2.00 ");
    // A tier without a suffix is not read out of the table; it is written as a power of ten.
    EXPECT_EQ(manager->ParseUIc(1, 5000), "1.00 e15000");
    EXPECT_EQ(manager->ParseUIc(1, -1), "1.00 e-3");
}

TEST(MoneySuffixes, TheBuiltInTableNamesSeveralHundredTiers) {
    const std::vector<std::string> suffixes = Tarnbolt::DefaultMoneySuffixes();
    ASSERT_EQ(suffixes.size(), 5u + 26u * 26u);
    EXPECT_EQ(suffixes[0], "");
    EXPECT_EQ(suffixes[1], "K");
    EXPECT_EQ(suffixes[4], "T");
    EXPECT_EQ(suffixes[5], "aa");
    EXPECT_EQ(suffixes[6], "ab");
    EXPECT_EQ(suffixes[31], "ba");
    EXPECT_EQ(suffixes.back(), "zz");
    std::set<std::string> distinct(suffixes.begin(), suffixes.end());
    EXPECT_EQ(distinct.size(), suffixes.size());
}

}  // namespace
