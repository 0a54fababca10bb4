// The rules of tiered money: pair and wallet normalisation, adding, taking, covering a price,
// the highest money and the change notification.

#include "economy_test_support.h"
#include "persistence/DataManager.h"

#include <gtest/gtest.h>

namespace {

using EconomyTest::MoneyTest;
using EconomyTest::RaiseCounter;
using Tarnbolt::MoneyManager;
using Tarnbolt::TieredMoney;

TEST_F(MoneyTest, PairNormalisationRaisesBigMantissasAndLeavesSmallOnes) {
    struct Case {
        float money;
        int tier;
        float expectedMoney;
        int expectedTier;
    };
    const Case cases[] = {
        {1000, 0, 1, 1},    {999.99f, 0, 999.99f, 0},   {0.5f, 2, 0.5f, 2}, {0, 3, 0, 3},  {-5, 1, -5, 1},
        {1200, 3, 1.2f, 4}, {5000002, 1, 5.000002f, 3}, {2500, 0, 2.5f, 1}, {7, -2, 7, 0},  // a tier below 0 becomes 0
    };
    SetWallet(42, 2);
    for (const Case& c : cases) {
        TieredMoney pair = manager->TierIncrementaion(c.money, c.tier);
        EXPECT_FLOAT_EQ(pair.Money, c.expectedMoney) << c.money << " at " << c.tier;
        EXPECT_EQ(pair.Tier, c.expectedTier) << c.money << " at " << c.tier;
    }
    EXPECT_EQ(wallet->Money, 42);  // the wallet is not touched
    EXPECT_EQ(wallet->MoneyTier, 2);
}

TEST_F(MoneyTest, AnEmptyWalletComesDownOneTierPerNormalisation) {
    SetWallet(1.5f, 3);
    manager->Sub(1.5f, 3);  // an exact tie is covered and leaves 0, normalised once
    EXPECT_EQ(wallet->Money, 0);
    EXPECT_EQ(wallet->MoneyTier, 2);
    EXPECT_EQ(manager->ParseMoney(wallet->Money, wallet->MoneyTier), "0 M");
    manager->TierIncrementaion();
    EXPECT_EQ(wallet->MoneyTier, 1);
    manager->TierIncrementaion();
    EXPECT_EQ(wallet->MoneyTier, 0);
    manager->TierIncrementaion();
    EXPECT_EQ(wallet->MoneyTier, 0);
    EXPECT_EQ(manager->ParseMoney(wallet->Money, wallet->MoneyTier), "0 ");
}

TEST_F(MoneyTest, AWalletBelowOneComesDownOnlyOnce) {
    SetWallet(0.0005f, 2);  // below a thousandth of a unit of its tier
    manager->TierIncrementaion();
    EXPECT_FLOAT_EQ(wallet->Money, 0.5f);
    EXPECT_EQ(wallet->MoneyTier, 1);
    SetWallet(0.25f, 0);  // a fraction of a unit left after a purchase stays
    manager->TierIncrementaion();
    EXPECT_FLOAT_EQ(wallet->Money, 0.25f);
    EXPECT_EQ(wallet->MoneyTier, 0);
}

struct WalletCase {
    const char* what;
    float money;  // wallet before
    int tier;
    char op;  // '+' Add, '-' Sub
    float amount;
    int amountTier;
    float expectedMoney;
    int expectedTier;
    const char* shown;
};

TEST_F(MoneyTest, AddAndSubFollowTheWorkedExamples) {
    const WalletCase cases[] = {
        {"add within tier 0 crosses a thousand", 900, 0, '+', 200, 0, 1.1f, 1, "1.10 K"},
        {"add from a lower tier", 1.5f, 2, '+', 300, 1, 1.8f, 2, "1.80 M"},
        {"add from two tiers up", 2, 1, '+', 5, 3, 5.000002f, 3, "5.00 B"},
        {"take from a lower tier", 1.5f, 2, '-', 250, 1, 1.25f, 2, "1.25 M"},
        {"take at the wallet's tier and come down", 1.5f, 2, '-', 1.25f, 2, 250, 1, "250 K"},
        {"take more than the wallet: refused", 1.5f, 2, '-', 1.6f, 2, 1.5f, 2, "1.50 M"},
        {"take from a higher tier: refused", 1.5f, 2, '-', 1, 3, 1.5f, 2, "1.50 M"},
    };
    for (const WalletCase& c : cases) {
        SetWallet(c.money, c.tier);
        if (c.op == '+') {
            manager->Add(c.amount, c.amountTier);
        } else {
            manager->Sub(c.amount, c.amountTier);
        }
        EXPECT_FLOAT_EQ(wallet->Money, c.expectedMoney) << c.what;
        EXPECT_EQ(wallet->MoneyTier, c.expectedTier) << c.what;
        EXPECT_EQ(manager->ParseMoney(wallet->Money, wallet->MoneyTier), c.shown) << c.what;
    }
}

TEST_F(MoneyTest, CheckMoneyComparesTiersFirst) {
    SetWallet(1.5f, 2);
    EXPECT_TRUE(MoneyManager::CheckMoney(1.5f, 2));  // an exact tie is covered
    EXPECT_TRUE(MoneyManager::CheckMoney(999, 1));
    EXPECT_TRUE(MoneyManager::CheckMoney(5000, 1));  // any mantissa at a lower tier
    EXPECT_FALSE(MoneyManager::CheckMoney(1.6f, 2));
    EXPECT_FALSE(MoneyManager::CheckMoney(1, 3));
    EXPECT_FALSE(MoneyManager::CheckMoney(0.5f, 3));  // an unnormalised price is judged by its tier
}

TEST_F(MoneyTest, APriceEqualToTheWalletWithinRoundingIsCoveredAndLeavesNoNegativeWallet) {
    struct Case {
        const char* what;
        float money;
        int tier;
        float price;
        int priceTier;
        bool covered;
    };
    const Case cases[] = {
        {"1.10 K against 1.10 K, the wallet a float step below", 1.0999999f, 1, 1.1f, 1, true},
        {"2 K in the wallet against a price of 2 K", 1.9999999f, 1, 2, 1, true},
        {"a wallet a rounding below the next tier", 999.99994f, 0, 1, 1, true},
        {"a real shortfall at the same tier", 1.09f, 1, 1.1f, 1, false},
        {"a real shortfall one tier down", 999.9f, 0, 1, 1, false},
        {"an unnormalised price one tier up", 999.99994f, 0, 0.99999994f, 1, false},
    };
    for (const Case& c : cases) {
        SetWallet(c.money, c.tier);
        EXPECT_EQ(MoneyManager::CheckMoney(c.price, c.priceTier), c.covered) << c.what;
        manager->Sub(c.price, c.priceTier);
        EXPECT_GE(wallet->Money, 0) << c.what;
        if (c.covered) {
            EXPECT_LT(wallet->Money, 1e-3f) << c.what;
        } else {
            EXPECT_EQ(wallet->Money, c.money) << c.what;
        }
    }
    // A price from a lower tier is covered whatever its mantissa; one larger than the wallet empties it.
    SetWallet(1.5f, 2);
    manager->Sub(5000, 1);
    EXPECT_EQ(wallet->Money, 0);
}

TEST_F(MoneyTest, HighestMoneyFollowsTheWalletByValueWhenTheWalletsTierRises) {
    SetHighest(1, 1);
    SetWallet(999, 1);
    manager->Add(1, 1);
    EXPECT_EQ(wallet->MaxMoney, 1000);  // compared before normalisation, never normalised itself
    EXPECT_EQ(wallet->MaxMoneyTier, 1);
    EXPECT_EQ(wallet->Money, 1);
    EXPECT_EQ(wallet->MoneyTier, 2);

    manager->Add(1, 1);  // 1.001 M against 1000 K: the wallet is the highest, at its own tier
    EXPECT_FLOAT_EQ(wallet->MaxMoney, 1.001f);
    EXPECT_EQ(wallet->MaxMoneyTier, 2);

    SetHighest(5000, 1);  // an unnormalised highest money above the wallet stays
    manager->Add(1, 1);
    EXPECT_EQ(wallet->MaxMoney, 5000);
    EXPECT_EQ(wallet->MaxMoneyTier, 1);

    SetHighest(5, 3);
    manager->Add(1, 0);  // a wallet below the highest tier changes nothing
    EXPECT_EQ(wallet->MaxMoney, 5);
    EXPECT_EQ(wallet->MaxMoneyTier, 3);
    manager->Sub(0.5f, 2);  // taking never touches the highest money
    EXPECT_EQ(wallet->MaxMoney, 5);
}

TEST_F(MoneyTest, UpdateUIFollowsEveryAddAndEveryCoveredSub) {
    auto& counter = Engine::CreateObject("counter").AddComponent<RaiseCounter>();
    MoneyManager::UpdateUI.Subscribe(&counter, &RaiseCounter::Count);
    SetWallet(10, 0);
    manager->Add(1, 0);
    manager->Sub(2, 0);
    EXPECT_EQ(counter.raises, 2);
    manager->Sub(100, 0);  // not covered: nothing changes, nothing is raised
    EXPECT_EQ(counter.raises, 2);
    EXPECT_EQ(wallet->Money, 9);
}

TEST_F(MoneyTest, ClickAddsTheEditorSetAmountAndX2MoneySetsTheFlag) {
    manager->a = 3;
    manager->b = 1;
    SetWallet(2, 1);
    manager->Click();
    EXPECT_EQ(wallet->Money, 5);
    EXPECT_EQ(wallet->MoneyTier, 1);
    EXPECT_FALSE(manager->isX2Money);
    manager->X2Money(true);
    EXPECT_TRUE(manager->isX2Money);
    manager->X2Money(false);
    EXPECT_FALSE(manager->isX2Money);
}

TEST_F(MoneyTest, AddOperationAddsIntoTheSecondHolderWithoutNormalising) {
    TieredMoney into{1.5f, 2};
    manager->AddOperation({300, 1}, into, 99, 99);
    EXPECT_FLOAT_EQ(into.Money, 1.8f);
    EXPECT_EQ(into.Tier, 2);
    TieredMoney low{2, 1};
    manager->AddOperation({5, 3}, low, 0, 0);
    EXPECT_EQ(low.Money, 5000002);
    EXPECT_EQ(low.Tier, 1);
    SetWallet(7, 0);
    manager->AddOperation({1, 0}, low, 0, 0);
    EXPECT_EQ(wallet->Money, 7);  // the wallet is not involved
}

TEST_F(MoneyTest, InitBindsTheSaveStoresRecordAndShowsTheWalletOnce) {
    auto& counter = Engine::CreateObject("counter").AddComponent<RaiseCounter>();
    MoneyManager::UpdateUI.Subscribe(&counter, &RaiseCounter::Count);
    auto stored = std::make_shared<Tarnbolt::Data>();
    stored->Money = 3;
    stored->MoneyTier = 1;
    Tarnbolt::DataManager::data = stored;
    MoneyManager::data.reset();

    manager->Init();
    EXPECT_EQ(MoneyManager::data, stored);
    EXPECT_EQ(counter.raises, 1);
    EXPECT_EQ(MoneyManager::UpdateUI.Count(), 2);  // the counter and the wallet display
    manager->Add(1, 1);
    EXPECT_EQ(stored->Money, 4);
    EXPECT_EQ(MoneyManager::instance.Get(), manager);
    Tarnbolt::DataManager::data.reset();
}

TEST_F(MoneyTest, MoneyOperationsBeforeInitFailAsAMissingReference) {
    MoneyManager::data.reset();
    EXPECT_THROW(manager->Add(1, 0), Engine::MissingReference);
    EXPECT_THROW(MoneyManager::CheckMoney(1, 0), Engine::MissingReference);
}

}  // namespace
