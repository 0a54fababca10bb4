// Amounts at the edges: past the last suffix's tier, tier gaps beyond the float range, and
// values that are not finite numbers. Nothing stored is ever NaN or infinite.

#include "economy_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using EconomyTest::MoneyTest;
using EconomyTest::RaiseCounter;
using Tarnbolt::MoneyManager;
using Tarnbolt::TieredMoney;

constexpr float kLargest = std::numeric_limits<float>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
const float kNaN = std::nanf("");

/// Three suffixes, so tier 2 ("M") is the last one.
class ShortTableTest : public MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        manager->Suffixes = {"", "K", "M"};
    }
};

TEST_F(ShortTableTest, AnAmountPastTheLastTierKeepsItsTrueMantissaThere) {
    struct Case {
        float money;
        int tier;
        float expectedMoney;
        const char* shown;
    };
    const Case cases[] = {
        {5000, 2, 5000, "5000 M"},  // would otherwise read 5 M, a thousand times too small
        {5e6f, 1, 5000, "5000 M"},  // raised to the last tier, then held
        {1234.5f, 2, 1234.5f, "1234.50 M"},
        {1.5f, 4, 1.5e6f, "1500000 M"},  // a tier beyond the table becomes mantissa
        {999, 2, 999, "999 M"},
        {1e12f, 2, 1e12f, "1E+12 M"},
    };
    for (const Case& c : cases) {
        TieredMoney pair = manager->TierIncrementaion(c.money, c.tier);
        EXPECT_FLOAT_EQ(pair.Money, c.expectedMoney) << c.money << " at " << c.tier;
        EXPECT_EQ(pair.Tier, 2) << c.money << " at " << c.tier;
        EXPECT_EQ(manager->ParseMoney(c.money, c.tier), c.shown);
    }
}

TEST_F(ShortTableTest, TheWalletGrowsPastTheLastTierAndCanBeSpentThere) {
    SetWallet(900, 2);
    manager->Add(200, 2);
    EXPECT_FLOAT_EQ(wallet->Money, 1100);
    EXPECT_EQ(wallet->MoneyTier, 2);
    EXPECT_EQ(manager->ParseMoney(wallet->Money, wallet->MoneyTier), "1100 M");

    EXPECT_TRUE(MoneyManager::CheckMoney(1050, 2));
    manager->Sub(1050, 2);
    EXPECT_FLOAT_EQ(wallet->Money, 50);
    EXPECT_EQ(wallet->MoneyTier, 2);

    SetWallet(kLargest, 2);  // the top of the float range is a ceiling, not an overflow
    manager->Add(kLargest, 2);
    EXPECT_EQ(wallet->Money, kLargest);
    EXPECT_EQ(wallet->MaxMoney, kLargest);
}

TEST_F(MoneyTest, AnAmountFarAboveTheWalletReplacesIt) {
    // 1000^13 leaves the float range; the wallet is negligible beside such an amount.
    struct Case {
        float wallet;
        int walletTier;
        float amount;
        int amountTier;
        float expectedMoney;
        int expectedTier;
        int expectedHighestTier;
    };
    const Case cases[] = {
        {999, 0, 1, 13, 1, 13, 13},
        {5, 0, 3, 40, 3, 40, 40},
        {2, 3, 2500, 100, 2.5f, 101, 101},
        // 1000^12 is still a float: added the ordinary way, so the highest money is taken at
        // the wallet's tier before normalisation (1E+36 at tier 0).
        {1, 0, 1, 12, 1, 12, 0},
    };
    for (const Case& c : cases) {
        SetWallet(c.wallet, c.walletTier);
        SetHighest(0, 0);
        manager->Add(c.amount, c.amountTier);
        EXPECT_NEAR(wallet->Money, c.expectedMoney, c.expectedMoney * 1e-5f) << c.amountTier;
        EXPECT_EQ(wallet->MoneyTier, c.expectedTier) << c.amountTier;
        EXPECT_TRUE(std::isfinite(wallet->MaxMoney));
        EXPECT_EQ(wallet->MaxMoneyTier, c.expectedHighestTier);
    }
}

TEST_F(MoneyTest, AnAmountFarBelowTheWalletAddsNothing) {
    auto& counter = Engine::CreateObject("counter").AddComponent<RaiseCounter>();
    MoneyManager::UpdateUI.Subscribe(&counter, &RaiseCounter::Count);
    SetWallet(2, 40);
    manager->Add(5, 0);
    manager->Sub(5, 0);
    EXPECT_EQ(wallet->Money, 2);
    EXPECT_EQ(wallet->MoneyTier, 40);
    EXPECT_EQ(counter.raises, 2);
    manager->Add(0, 200);  // nothing, however high its tier
    EXPECT_EQ(wallet->Money, 2);
    EXPECT_EQ(wallet->MoneyTier, 40);
}

TEST_F(MoneyTest, AmountsThatAreNotFiniteNumbersAreRefused) {
    auto& counter = Engine::CreateObject("counter").AddComponent<RaiseCounter>();
    MoneyManager::UpdateUI.Subscribe(&counter, &RaiseCounter::Count);
    EconomyTest::WarningCapture log;
    SetWallet(3, 1);
    for (float bad : {kNaN, kInfinity, -kInfinity}) {
        manager->Add(bad, 0);
        manager->Sub(bad, 0);
        EXPECT_FALSE(MoneyManager::CheckMoney(bad, 0));
    }
    EXPECT_EQ(wallet->Money, 3);
    EXPECT_EQ(wallet->MoneyTier, 1);
    EXPECT_EQ(counter.raises, 0);
    EXPECT_EQ(log.warnings.size(), 3u);  // one per refused Add

    TieredMoney fromNaN = manager->TierIncrementaion(kNaN, 1);
    EXPECT_EQ(fromNaN.Money, 0);
    TieredMoney fromInfinity = manager->TierIncrementaion(kInfinity, 0);
    EXPECT_TRUE(std::isfinite(fromInfinity.Money));
    EXPECT_EQ(fromInfinity.Tier, 12);  // the largest float, 340.28... at tier 12

    SetWallet(kNaN, 2);  // a damaged record is mended by the next normalisation
    manager->TierIncrementaion();
    EXPECT_EQ(wallet->Money, 0);
}

TEST_F(MoneyTest, NoSequenceOfOperationsStoresANonFiniteNumberOrATierOutsideTheTable) {
    std::mt19937 random(20261222);
    std::uniform_real_distribution<float> exponent(-10, 38);
    std::uniform_int_distribution<int> tier(-20, 720);
    std::uniform_int_distribution<int> pick(0, 2);
    const int last = static_cast<int>(manager->Suffixes.size()) - 1;
    for (const auto& table : {manager->Suffixes, std::vector<std::string>{"", "K", "M"}}) {
        manager->Suffixes = table;
        const int lastTier = static_cast<int>(table.size()) - 1;
        SetWallet(1, 1);
        SetHighest(1, 1);
        for (int i = 0; i < 20000; ++i) {
            const float amount = std::pow(10.0f, exponent(random)) * (pick(random) == 0 ? -1.0f : 1.0f);
            const int amountTier = tier(random);
            switch (pick(random)) {
                case 0:
                    manager->Add(amount, amountTier);
                    break;
                case 1:
                    manager->Sub(std::fabs(amount), amountTier);
                    break;
                default:
                    manager->Add(std::fabs(amount), amountTier);
                    break;
            }
            ASSERT_TRUE(std::isfinite(wallet->Money)) << i;
            ASSERT_TRUE(std::isfinite(wallet->MaxMoney)) << i;
            ASSERT_GE(wallet->MoneyTier, 0) << i;
            ASSERT_LE(wallet->MoneyTier, lastTier) << i;
            ASSERT_LE(wallet->MaxMoneyTier, lastTier) << i;
            const TieredMoney pair = manager->TierIncrementaion(amount, amountTier);
            ASSERT_TRUE(std::isfinite(pair.Money)) << i;
            ASSERT_LE(pair.Tier, lastTier) << i;
        }
    }
    EXPECT_EQ(last, 680);
}

}  // namespace
