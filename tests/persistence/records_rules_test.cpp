// The save records' price rules, which reach the tank manager's constants through the game
// manager and normalise through the money manager; tank identifiers.

#include "economy/MoneyManager.h"
#include "engine/clock/ClockControl.h"
#include "engine/clock/CultureControl.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "persistence/Data.h"
#include "persistence/DataManager.h"
#include "persistence/HangarData.h"
#include "persistence/IdGenerator.h"
#include "persistence/TankData.h"
#include "platform/Culture.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "tanks/TankItem.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Tarnbolt {
namespace {

/// A game manager holding a tank manager, a money manager with its built-in suffixes, and a save
/// store record for the highest money.
class PriceRules : public ::testing::Test {
protected:
    // The game manager is created first because the next step stores the tank manager in
    // GameManager::Instance. The price rules find the constants by that route, so a test only has
    // to change fields on tanks.
    void SetUp() override {
        Engine::CreateObject("GameManager").AddComponent<GameManager>();
        tanks = &Engine::CreateObject("Managers").AddComponent<TankManager>();
        GameManager::Instance->TankManager = tanks;
        Engine::CreateObject("MoneyManager").AddComponent<MoneyManager>();
        // The static and the fixture share one record, so what a test writes to store is what the
        // price rules read.
        DataManager::data = store;
    }
    // The static outlives the fixture; clearing it keeps one test's highest money out of the next.
    void TearDown() override { DataManager::data.reset(); }

    Engine::Scene scene;
    TankManager* tanks = nullptr;
    std::shared_ptr<Data> store = std::make_shared<Data>();
};

// A price is an amount and a tier, each tier worth a thousand of the one below. 2 × 1250 = 2500 at
// tier 0 becomes 2.5 at tier 1, while 2 × 100 = 200 needs no step. Amounts below 1 are not moved
// down: 2 × 0.25 stays 0.5 at tier 2.
TEST_F(PriceRules, ATanksPriceIsTheConstantTimesTheHangarsPriceNormalised) {
    tanks->SetPriceConst = 2;
    TankData tank;
    tank.SetPrice(1250, 0);
    EXPECT_FLOAT_EQ(tank.Price, 2.5f);
    EXPECT_EQ(tank.PriceTier, 1);
    tank.SetPrice(100, 0);
    EXPECT_EQ(tank.Price, 200);
    EXPECT_EQ(tank.PriceTier, 0);
    tank.SetPrice(0.25f, 2);  // below 1 it stays at its tier
    EXPECT_FLOAT_EQ(tank.Price, 0.5f);
    EXPECT_EQ(tank.PriceTier, 2);
}

// The upgrade price is the tank's price times SetUpgratePriceConst, and the money per hit is that
// upgrade price divided by DivisionMoneAddConst. Both keep the tank's tier in these cases.
TEST_F(PriceRules, BuyingATankSetsItsIdentifierUpgradePricesAndMoneyPerHit) {
    struct Case {
        float upgrateConst, division, price;
        int tier;
        float upgradePrice, moneyAdd;
    };
    // First row: 0.5 × 300 = 150, then 150 / 100 = 1.5, both at tier 1. Second row: 0.5 × 200 =
    // 100, then 100 / 10 = 10, both at tier 0.
    const Case cases[] = {
        {0.5f, 100, 300, 1, 150, 1.5f},
        {0.5f, 10, 200, 0, 100, 10},
    };
    for (const Case& c : cases) {
        tanks->SetUpgratePriceConst = c.upgrateConst;
        tanks->DivisionMoneAddConst = c.division;
        TankData tank;
        tank.Price = c.price;
        tank.PriceTier = c.tier;
        tank.UpgrateData->MoneyAdd = 77;  // the catalogue's own values are replaced
        tank.BuyTank();
        EXPECT_TRUE(tank.IsBoughtTank());
        ASSERT_TRUE(tank.Id.has_value());
        const UpgrateTankData& u = *tank.UpgrateData;
        // Buying gives the three upgrades the same starting price, so one pair of expectations
        // serves for each of them.
        for (auto [price, tier] :
             {std::pair{u.MoneyAddPrice, u.MoneyAddTierPrice}, std::pair{u.ReloadGunPrice, u.ReloadGunTierPrice},
              std::pair{u.GunSpreadPrice, u.GunSpreadTierPrice}}) {
            EXPECT_FLOAT_EQ(price, c.upgradePrice);
            EXPECT_EQ(tier, c.tier);
        }
        EXPECT_FLOAT_EQ(u.MoneyAdd, c.moneyAdd);
        EXPECT_EQ(u.MoneyAddTier, c.tier);
    }
}

// 150 / 300 gives 0.5, which stays at tier 1. The price the division starts from is stored as
// well, unchanged at 150.
TEST_F(PriceRules, MoneyPerHitBelowOneStaysAtThePriceTier) {
    tanks->DivisionMoneAddConst = 300;
    UpgrateTankData upgrade;
    upgrade.SetMoneyAddPrice(150, 1);
    EXPECT_FLOAT_EQ(upgrade.MoneyAdd, 0.5f);  // not 500 at tier 0
    EXPECT_EQ(upgrade.MoneyAddTier, 1);
    EXPECT_EQ(upgrade.MoneyAddPrice, 150);
    EXPECT_EQ(upgrade.MoneyAddTierPrice, 1);

    // These two setters normalise the price they are given: 4200 at tier 1 becomes 4.2 at tier 2,
    // and 999 is still below the next tier.
    upgrade.SetReloadGunPrice(4200, 1);
    upgrade.SetGunSpreadPrice(999, 0);
    EXPECT_FLOAT_EQ(upgrade.ReloadGunPrice, 4.2f);
    EXPECT_EQ(upgrade.ReloadGunTierPrice, 2);
    EXPECT_EQ(upgrade.GunSpreadPrice, 999);
    EXPECT_EQ(upgrade.GunSpreadTierPrice, 0);
}

TEST_F(PriceRules, ADivisorOfZeroGivesNoInfiniteMoneyPerHit) {
    tanks->DivisionMoneAddConst = 0;  // content refuses it; code that forgets it stays finite
    UpgrateTankData upgrade;
    // A plain float division would give infinity for 150 / 0.
    upgrade.SetMoneyAddPrice(150, 1);
    EXPECT_TRUE(std::isfinite(upgrade.MoneyAdd));
    // 0 / 0 would be NaN, which is unequal to everything, so the comparison with 0 also rules that
    // out.
    upgrade.SetMoneyAddPrice(0, 1);
    EXPECT_EQ(upgrade.MoneyAdd, 0);
}

// The price is the argument times the highest money, with the two tiers added, and is then
// normalised: 600 × 2 = 1200 at tier 0 + 3 becomes 1.2 at tier 4. The highest money is read on
// each call, so changing store between calls changes the next price.
TEST_F(PriceRules, AHangarsPriceFollowsTheHighestMoneyAtTheMomentOfTheCall) {
    store->MaxMoney = 2;
    store->MaxMoneyTier = 3;
    HangarData hangar;
    hangar.SetPrice(600, 0);
    EXPECT_FLOAT_EQ(hangar.Price, 1.2f);
    EXPECT_EQ(hangar.PriceTier, 4);
    store->MaxMoney = 1000;  // the highest money is never normalised itself
    store->MaxMoneyTier = 1;
    // 0.5 × 1000 = 500 at tier 1 + 1 = 2. Had the 1000 been normalised to 1 at tier 2 first, the
    // result would be 0.5 at tier 3.
    hangar.SetPrice(0.5f, 1);
    EXPECT_EQ(hangar.Price, 500);
    EXPECT_EQ(hangar.PriceTier, 2);
}

// SetTankData copies the catalogue's values into a record but leaves the record its own identifier
// and its own upgrade object. Two values are adjusted on the way: a shooting force of 0 becomes
// 10, and a reload limit below 0.5 is raised to 0.5.
TEST_F(PriceRules, ATankRecordIsFilledFromACatalogueEntry) {
    TankItem entry;
    entry.TankItemName = "Heavy";
    TankData& src = *entry.TankData;
    // Must not reach the record: its TankName is taken from the entry's TankItemName, as its
    // TankItemName is.
    src.TankName = "ignored";
    src.Id = "catalogue-id";
    src.IsAutoShoot = true;
    src.LevelOpen = 3;
    src.Price = 250;
    src.PriceTier = 2;
    src.UpgrateData->MoneyAdd = 4;
    src.UpgrateData->MoneyAddTier = 1;
    src.UpgrateData->ReloadGun = 2.5f;
    src.UpgrateData->GunSpread = 6;
    src.UpgrateData->GunSpreadTierPrice = 5;

    struct Case {
        float force, expectedForce, maxReload, expectedMaxReload;
    };
    // The force of 7 shows that 10 stands in for 0 and is not a lower bound. The reload limit does
    // have a lower bound: 0.2 is raised, while 0.5 and 1.25 pass unchanged.
    const Case cases[] = {{0, 10, 0.2f, 0.5f}, {7, 7, 0.5f, 0.5f}, {12, 12, 1.25f, 1.25f}};
    for (const Case& c : cases) {
        src.ForceShooting = c.force;
        src.UpgrateData->MaxValueReloadGun = c.maxReload;
        TankData tank;
        tank.Id = "40217gsablw";
        // Held to compare the pointer after the call. Anyone who already holds the upgrade object
        // must see the new values through it.
        auto ownUpgrade = tank.UpgrateData;
        tank.SetTankData(entry);
        EXPECT_EQ(tank.ForceShooting, c.expectedForce);
        EXPECT_EQ(tank.UpgrateData->MaxValueReloadGun, c.expectedMaxReload);
        EXPECT_EQ(tank.TankItemName, "Heavy");
        EXPECT_EQ(tank.TankName, "Heavy");
        EXPECT_EQ(tank.Id, "40217gsablw");
        EXPECT_TRUE(tank.IsAutoShoot);
        EXPECT_EQ(tank.LevelOpen, 3);
        EXPECT_EQ(tank.Price, 250);
        EXPECT_EQ(tank.PriceTier, 2);
        EXPECT_EQ(tank.UpgrateData, ownUpgrade);  // values copied, the object kept
        EXPECT_EQ(tank.UpgrateData->MoneyAdd, 4);
        EXPECT_EQ(tank.UpgrateData->MoneyAddTier, 1);
        EXPECT_EQ(tank.UpgrateData->ReloadGun, 2.5f);
        EXPECT_EQ(tank.UpgrateData->GunSpread, 6);
        EXPECT_EQ(tank.UpgrateData->GunSpreadTierPrice, 5);
    }
}

// Names are compared exactly, case included, and the search stops at the first match. A name that
// is not in the catalogue and a null record both give null, so callers have to test the result.
TEST_F(PriceRules, TheCatalogueFindsTheFirstEntryOfARecordsName) {
    auto first = std::make_shared<TankItem>();
    first->TankItemName = "Light";
    auto second = std::make_shared<TankItem>();
    second->TankItemName = "Light";
    tanks->TankItem = {first, second};
    auto record = std::make_shared<TankData>();
    record->TankItemName = "Light";
    EXPECT_EQ(tanks->FindTankItem(record), first);
    record->TankItemName = "light";
    EXPECT_EQ(tanks->FindTankItem(record), nullptr);
    EXPECT_EQ(tanks->FindTankItem(nullptr), nullptr);

    // Buying through the entry marks the entry's own TankData as bought and gives it an
    // identifier.
    first->BuyTank();
    EXPECT_TRUE(first->TankData->IsBought);
    EXPECT_TRUE(first->TankData->Id.has_value());
}

// Reset puts the money, the highest money and both tiers at 1 and stamps the current date as text;
// the first-start and mute flags survive it. The expected text depends on the culture and on the
// clock, so the test fixes both first.
TEST(DataRecord, ResetStartsANewGameAndKeepsTheFlags) {
    ASSERT_TRUE(Engine::Culture::SetCurrent("de_DE"));
    // The last part is a fraction of a second. The date text drops it, so the seconds still read
    // 05.
    const auto now = *Engine::DateTime::FromParts(2026, 12, 22, 23, 4, 5, 600000);
    Engine::Clock::SetNow(now);
    Data data;
    data.isFirstStartComplete = true;
    data.isMuteAudio = true;
    data.Money = 5;
    data.MaxMoneyTier = 7;
    data.Reset();
    EXPECT_EQ(data.Money, 1);
    EXPECT_EQ(data.MoneyTier, 1);
    EXPECT_EQ(data.MaxMoney, 1);
    EXPECT_EQ(data.MaxMoneyTier, 1);
    EXPECT_TRUE(data.isFirstStartComplete);
    EXPECT_TRUE(data.isMuteAudio);
    EXPECT_EQ(data.Date, "22.12.2026 23:04:05");
    // Whole seconds are kept, and the text reads back in its culture.
    EXPECT_EQ(Engine::Culture::ParseDateTime(*data.Date), Engine::DateTime::FromParts(2026, 12, 22, 23, 4, 5));
    // Clock and culture are shared by the whole process. Left as they are, later tests would run
    // at a fixed time with German formats.
    Engine::Clock::UseWallClock();
    Engine::Culture::UseEnvironment();
}

/// 1 to 6 digits without a leading zero (or the single digit 0), then six of the letters.
bool HasIdShape(const std::string& id) {
    // 7 is one digit plus six letters, 12 is six digits plus six letters. This has to come before
    // the subtraction below, which would wrap round to a huge number for an id shorter than six
    // characters.
    if (id.size() < 7 || id.size() > 12) return false;
    const std::size_t digits = id.size() - 6;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        // The first digits characters must be numerals and the last six must come from the set, so
        // 40217gsablw passes with five digits.
        const bool ok = i < digits ? c >= '0' && c <= '9' : std::string("glabsw").find(c) != std::string::npos;
        if (!ok) return false;
    }
    // Lets 0glabsw through but not 05glabsw.
    return digits == 1 || id[0] != '0';
}

TEST(IdGenerator, MakesDigitsFollowedBySixOfTheSixLetters) {
    EXPECT_EQ(std::string(IdGenerator::CharArr.begin(), IdGenerator::CharArr.end()), "glabsw");
    // A fixed seed makes the 5000 identifiers the same on each run, so the expectations about
    // letters and lengths cannot fail by chance now and then.
    Engine::Random::Seed(7);
    std::set<char> letters;
    std::set<std::size_t> lengths;
    for (int i = 0; i < 5000; ++i) {
        const std::string id = IdGenerator::IdCreate();
        ASSERT_TRUE(HasIdShape(id)) << id;
        // stol reads the leading digits and stops at the first letter. The shape is asserted
        // before it because stol throws on text that does not begin with a number. The largest
        // number allowed is 999998.
        ASSERT_LT(std::stol(id), 999999);
        letters.insert(id.begin() + static_cast<std::ptrdiff_t>(id.size() - 6), id.end());
        lengths.insert(id.size());
    }
    EXPECT_EQ(letters.size(), 6u);   // every letter is drawn
    EXPECT_TRUE(lengths.count(12));  // six-digit numbers are common; shorter ones occur
    EXPECT_TRUE(lengths.count(11));
}

}  // namespace
}  // namespace Tarnbolt

namespace Tarnbolt {
namespace {

// The catalogue and the money manager's suffixes come from content.
TEST(ContentSetValues, ACatalogueEntryFillsItsTemplateRecordFromContent) {
    Engine::Scene scene;
    auto content = Engine::Content::LoadSceneFromText(scene, R"({"objects": [
        {"name": "Managers", "components": [{"type": "TankManager", "fields": {
            "SetPriceConst": 2, "SetUpgratePriceConst": 0.5, "DivisionMoneAddConst": 100,
            "TankItem": [{"TankItemName": "Light", "TankTemplate": null, "TankData": {
                "ForceShooting": 0, "Price": 300, "PriceTier": 1,
                "UpgrateData": {"ReloadGun": 2, "MaxValueReloadGun": 0.2, "GunSpread": 5}}}]}}]},
        {"name": "MoneyManager", "components": [{"type": "MoneyManager", "fields": {"Suffixes": ["", "k", "m"]}}]}
    ]})");
    auto* tanks = scene.Find("Managers")->GetComponent<TankManager>();
    ASSERT_NE(tanks, nullptr);
    ASSERT_EQ(tanks->TankItem.size(), 1u);
    EXPECT_EQ(tanks->DivisionMoneAddConst, 100);
    const TankItem& entry = *tanks->TankItem[0];
    EXPECT_EQ(entry.TankItemName, "Light");
    EXPECT_EQ(entry.TankData->Price, 300);
    // The loaded entry keeps the 0.2 from the content. Raising it to 0.5, like turning the force
    // of 0 into 10, happens when a record is filled from the entry below.
    EXPECT_EQ(entry.TankData->UpgrateData->MaxValueReloadGun, 0.2f);

    TankData tank;
    tank.SetTankData(entry);
    EXPECT_EQ(tank.ForceShooting, 10);
    EXPECT_EQ(tank.UpgrateData->MaxValueReloadGun, 0.5f);
    EXPECT_EQ(tank.UpgrateData->GunSpread, 5);

    auto* money = scene.Find("MoneyManager")->GetComponent<MoneyManager>();
    ASSERT_NE(money, nullptr);
    // 1500 at tier 1 is 1.5 at tier 2, and m is the suffix at index 2.
    EXPECT_EQ(money->ParseMoney(1500, 1), "1.50 m");
    // Tier 4 is two steps above the last suffix, so the amount grows instead: 2 × 1000 × 1000 at
    // tier 2.
    EXPECT_EQ(money->ParseMoney(2, 4), "2000000 m");  // the content's last tier holds the rest
}

// Loading has to fail with a ContentError that names component and field. Leaving the divisor out
// is refused just as writing 0 is, so a TankManager in content must always set it.
TEST(ContentSetValues, ContentWithoutSuffixesOrWithAZeroDivisorIsRefused) {
    struct Case {
        const char* component;
        const char* fields;
        const char* field;
    };
    const Case cases[] = {
        {"MoneyManager", R"({"Suffixes": []})", "MoneyManager.Suffixes"},
        {"TankManager", R"({"DivisionMoneAddConst": 0})", "TankManager.DivisionMoneAddConst"},
        {"TankManager", R"({})", "TankManager.DivisionMoneAddConst"},
    };
    for (const Case& c : cases) {
        Engine::Scene scene;
        // Wraps the component and its fields in the smallest scene the loader takes: one object
        // with one component.
        const std::string text = std::string(R"({"objects": [{"name": "M", "components": [{"type": ")") + c.component +
                                 R"(", "fields": )" + c.fields + "}]}]}";
        try {
            Engine::Content::LoadSceneFromText(scene, text, "bad.json");
            // Reached only when the load did not throw. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << c.fields << " was accepted";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.Field(), c.field) << error.what();
        }
    }
}

}  // namespace
}  // namespace Tarnbolt
