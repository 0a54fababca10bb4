// The money notation: the same amounts with letters, in scientific and in engineering notation, and the
// setting kept in the side file's fields.

#include "economy/MoneyNotation.h"
#include "economy_test_support.h"
#include "persistence/DataManager.h"
#include "persistence/SideStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using EconomyTest::MoneyTest;
using EconomyTest::RaiseCounter;
using Tarnbolt::MoneyNotation;

// The amount is money times 1000 to the power of tier, so 150 at tier 1 is 150,000. The three
// texts leave out the "$", which the loop puts in front for ParseWithMoney.
struct NotationCase {
    float money;
    int tier;
    const char* letters;
    const char* scientific;
    const char* engineering;
};

TEST_F(MoneyTest, EachNotationWritesTheSameAmountsWithThreeSignificantDigitsOrTheSuffix) {
    // Scientific keeps one digit before the separator, while engineering keeps the exponent a
    // multiple of 3: 12.345 at tier 2 is 1.23e7 or 12.3e6. Rounding can carry into a new digit:
    // 9.996 at tier 1 becomes 1.00e4, not 10.0e3 with a scientific exponent of 3. Amounts under a
    // thousand get no exponent and, unlike the letters, no trailing space.
    const NotationCase cases[] = {
        {0, 0, "0 ", "0", "0"},
        {2, 0, "2 ", "2", "2"},
        {2.5f, 0, "2.50 ", "2.50", "2.50"},
        {999.99f, 0, "999.99 ", "999.99", "999.99"},
        {999.995f, 0, "1.00 K", "1.00e3", "1.00e3"},  // rounds up to the next tier
        {1, 1, "1 K", "1.00e3", "1.00e3"},
        {1100, 0, "1.10 K", "1.10e3", "1.10e3"},
        {150, 1, "150 K", "1.50e5", "150e3"},
        {12.345f, 2, "12.35 M", "1.23e7", "12.3e6"},
        {9.996f, 1, "10.00 K", "1.00e4", "10.0e3"},
        {99.95f, 1, "99.95 K", "1.00e5", "100e3"},
        {999.995f, 1, "1.00 M", "1.00e6", "1.00e6"},
        {3.5f, 5, "3.50 aa", "3.50e15", "3.50e15"},
        {123, 14, "123 aj", "1.23e44", "123e42"},
        {100, 66, "100 cj", "1.00e200", "100e198"},        // 10^200
        {1100, 680, "1100 zz", "1.10e2043", "1.10e2043"},  // past the last suffix
        {0.5f, 2, "0.50 M", "5.00e5", "500e3"},            // an emptied wallet's mantissa below 1
        {0.25f, 1, "0.25 K", "250", "250"},
    };
    for (const NotationCase& c : cases) {
        for (const auto& [notation, expected] :
             {std::pair{MoneyNotation::Letters, c.letters}, std::pair{MoneyNotation::Scientific, c.scientific},
              std::pair{MoneyNotation::Engineering, c.engineering}}) {
            // Set on the field rather than through SetNotation, so a row depends on the text
            // functions alone and not on the side file or the events.
            manager->Notation = notation;
            EXPECT_EQ(manager->ParseMoney(c.money, c.tier), expected) << c.money << " at tier " << c.tier;
            EXPECT_EQ(manager->ParseWithMoney(c.money, c.tier), std::string("$") + expected);
        }
    }
}

TEST_F(MoneyTest, ThePowersOfTenUseTheCulturesDecimalSeparator) {
    // An assertion, because every text below depends on the comma of this culture.
    ASSERT_TRUE(Engine::Culture::SetCurrent("de_DE"));
    manager->Notation = MoneyNotation::Scientific;
    EXPECT_EQ(manager->ParseMoney(12.345f, 2), "1,23e7");
    // Below a thousand there is no exponent, yet the fraction still takes the culture's separator.
    EXPECT_EQ(manager->ParseMoney(2.5f, 0), "2,50");
    manager->Notation = MoneyNotation::Engineering;
    EXPECT_EQ(manager->ParseMoney(12.345f, 2), "12,3e6");
}

TEST(MoneyNotationNames, TheSettingStepsThroughTheThreeByTheirSideFileNames) {
    MoneyNotation notation = MoneyNotation::Letters;
    std::string visited;
    // Three steps visit each notation once, and the step after the last must wrap to the first.
    // Each name is also read back, since a name that didn't survive the round trip would lose the
    // stored setting.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Tarnbolt::NotationNamed(Tarnbolt::NotationName(notation)), notation);
        visited += std::string(Tarnbolt::NotationName(notation)) + " ";
        notation = Tarnbolt::NextNotation(notation);
    }
    EXPECT_EQ(visited, "letters scientific engineering ");
    EXPECT_EQ(notation, MoneyNotation::Letters) << "the last is followed by the first";
    // Names match by exact case, and a miss gives nullopt instead of a default, which leaves the
    // fallback to the caller.
    EXPECT_EQ(Tarnbolt::NotationNamed("Letters"), std::nullopt);
    EXPECT_EQ(Tarnbolt::NotationNamed(""), std::nullopt);
}

// The side store, the save record and the events are static and outlive a test, so they are reset
// around each one.
class StoredNotation : public MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        Tarnbolt::DataManager::side = Tarnbolt::SideStore();
        // Init binds the money manager to this record, so sharing the fixture's wallet keeps
        // SetWallet and the expectations on the same object after Init.
        Tarnbolt::DataManager::data = wallet;
    }
    void TearDown() override {
        Tarnbolt::DataManager::side = Tarnbolt::SideStore();
        Tarnbolt::DataManager::data.reset();
        Tarnbolt::MoneyManager::NotationChanged.Clear();
        MoneyTest::TearDown();
    }
    // A reference into the current store, so writes through it are what Init reads.
    Engine::SideFile::Fields& Side() { return Tarnbolt::DataManager::side.Fields(); }
};

TEST_F(StoredNotation, AChangeIsKeptInTheSideFileAndRewritesTheTextsButNeverTheWallet) {
    // Init raises UpdateUI itself, so it runs before the counter subscribes; otherwise the count
    // below would be 3.
    manager->Init();
    SetWallet(12.5f, 3);
    SetHighest(20, 3);
    auto& counter = Engine::CreateObject("Counter").AddComponent<RaiseCounter>();
    Tarnbolt::MoneyManager::UpdateUI.Subscribe(&counter, &RaiseCounter::Count);
    Tarnbolt::MoneyManager::NotationChanged.Subscribe(&counter, &RaiseCounter::Count);

    manager->SetNotation(MoneyNotation::Engineering);
    EXPECT_EQ(counter.raises, 2) << "UpdateUI and NotationChanged, once each";
    EXPECT_EQ(Side().Text("notation"), "engineering");
    EXPECT_EQ(manager->ParseMoney(wallet->Money, wallet->MoneyTier), "12.5e9");
    EXPECT_EQ(wallet->Money, 12.5f);
    EXPECT_EQ(wallet->MoneyTier, 3);
    EXPECT_EQ(wallet->MaxMoney, 20);
    EXPECT_EQ(wallet->MaxMoneyTier, 3);
}

struct StoredCase {
    const char* what;
    std::function<void(Engine::SideFile::Fields&)> store;
    MoneyNotation read;
    const char* warning;  // a part of the one warning, or nullptr for none
};

TEST_F(StoredNotation, InitTakesTheStoredNotationAndLettersForWhatNamesNoneWithoutLosingIt) {
    const StoredCase cases[] = {
        {"no field (a first start)", [](auto&) {}, MoneyNotation::Letters, nullptr},
        {"scientific", [](auto& f) { f.SetText("notation", "scientific"); }, MoneyNotation::Scientific, nullptr},
        {"engineering", [](auto& f) { f.SetText("notation", "engineering"); }, MoneyNotation::Engineering, nullptr},
        {"an unknown name", [](auto& f) { f.SetText("notation", "hexadecimal"); }, MoneyNotation::Letters,
         "The side file's notation \"hexadecimal\" is not one this build knows"},
        {"not a text", [](auto& f) { f.SetNumber("notation", 2); }, MoneyNotation::Letters,
         "The side file's notation (not a text) is not one this build knows"},
    };
    for (const StoredCase& c : cases) {
        Tarnbolt::DataManager::side = Tarnbolt::SideStore();
        c.store(Side());
        // A copy, not a reference, so a change made by Init would show in the comparison below.
        const Engine::SideFile::Fields before = Side();
        EconomyTest::WarningCapture log;
        // Starts from a value other than Letters, so the fallback rows pass only if Init really
        // sets Letters.
        manager->Notation = MoneyNotation::Engineering;
        manager->Init();
        EXPECT_EQ(manager->Notation, c.read) << c.what;
        EXPECT_EQ(Side(), before) << c.what << ": the field is kept as it was";
        if (c.warning) {
            // Stops here on a wrong count, since the next line indexes the first warning.
            ASSERT_EQ(log.warnings.size(), 1u) << c.what;
            EXPECT_NE(log.warnings[0].find(c.warning), std::string::npos) << log.warnings[0];
        } else {
            EXPECT_TRUE(log.warnings.empty()) << c.what;
        }
        // Init subscribes the wallet display to this event, so it is emptied before the next case
        // calls Init again.
        Tarnbolt::MoneyManager::UpdateUI.Clear();
    }
}

}  // namespace
