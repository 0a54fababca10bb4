// A save whose numbers the player could not have made: every numeric field of every record, in turn,
// set to a value that is not a number, infinite, negative or huge. The game starts on it, plays a
// minute, and saves a file whose every number is finite and sound.
#include "scenarios/GameRun.h"

#include "economy/MoneyManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "hangars/HangarManager.h"
#include "persistence/ContentValueLimits.h"
#include "persistence/SaveLayout.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveSalvage.h"
#include "persistence/SaveWriter.h"
#include "platform/Files.h"
#include "supply/TargetDriverSetting.h"
#include "supply/TargetItemSlot.h"
#include "supply/TargetItemsPanel.h"
#include "supply/TargetManager.h"
#include "supply/TruckReach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using namespace Tarnbolt;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Just under the largest float, about 3.4028e38. It still counts as finite, so only a range check
// can catch it, and doubling it already overflows to infinity.
constexpr float kHuge = 3.4e38f;
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

/// The names of a record class's float and Int32 members, in file order.
template <class Record>
std::vector<std::string> NumericFields() {
    // The record is made only to give Visit members to walk; its values are not read. Members of
    // other types, such as flags, texts and nested records, are passed over.
    Record record;
    std::vector<std::string> names;
    RecordLayout<Record>::Visit(record, [&](const char* name, auto& member) {
        using Member = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<Member, float> || std::is_same_v<Member, std::int32_t>) names.push_back(name);
    });
    return names;
}

/// Sets the member `field` of the record: a float to `real`, an Int32 to `whole`.
template <class Record>
void SetField(Record& record, const std::string& field, float real, std::int32_t whole) {
    // Visit offers each member with its own type, so the name is compared at run time and the type
    // at compile time. The if constexpr keeps the assignments from being compiled for members that
    // could not take a number. A name that matches nothing leaves the record as it was.
    RecordLayout<Record>::Visit(record, [&](const char* name, auto& member) {
        using Member = std::decay_t<decltype(member)>;
        if (field != name) return;
        if constexpr (std::is_same_v<Member, float>) member = real;
        if constexpr (std::is_same_v<Member, std::int32_t>) member = whole;
    });
}

// Tells AddDamages which list of bad values suits a field. The answer is false for an Int32 and
// also for a name the record does not have.
template <class Record>
bool IsFloatField(const std::string& field) {
    bool isFloat = false;
    Record record;
    RecordLayout<Record>::Visit(record, [&](const char* name, auto& member) {
        if (field == name) isFloat = std::is_same_v<std::decay_t<decltype(member)>, float>;
    });
    return isFloat;
}

/// The floats of the record that are not finite, by name.
template <class Record>
void CollectNonFinite(const Record& record, const std::string& where, std::vector<std::string>& found) {
    // Looks only at the floats standing directly in this record. Records held inside it need a
    // call of their own, which NonFiniteNumbers makes.
    RecordLayout<Record>::Visit(record, [&](const char* name, const auto& member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, float>)
            if (!std::isfinite(member)) found.push_back(where + "." + name);
    });
}

// Walks the payload down to the upgrades of each tank and the targets of each hangar. The record
// pointers are followed without a test for null, so the save must be complete; the test asserts
// that first.
std::vector<std::string> NonFiniteNumbers(const SavePayload& save) {
    std::vector<std::string> found;
    CollectNonFinite(*save.data, "Data", found);
    for (const auto& tank : save.tankData) {
        CollectNonFinite(*tank, "TankData", found);
        CollectNonFinite(*tank->UpgrateData, "UpgrateTankData", found);
    }
    for (const auto& hangar : save.hangarData) {
        CollectNonFinite(*hangar, "HangarData", found);
        for (const auto& target : hangar->targetsData) CollectNonFinite(*target, "TargetData", found);
    }
    CollectNonFinite(*save.targetDriver, "TargetDriverData", found);
    return found;
}

/// The numbers of the save that lie outside the ranges the game plays in: every tier within the
/// suffix table, a hangar's level within the level table and its experience below that level's
/// threshold, a remaining build time within 0 and the build time, counts from 0 (target space from
/// 1, stock up to the space).
std::vector<std::string> OutOfRange(const SavePayload& save, std::int32_t lastTier,
                                    const std::vector<std::int32_t>& thresholds) {
    std::vector<std::string> found;
    // Each condition states what is sound, not what is wrong. A NaN makes every such comparison
    // false, so it is reported too, which a test like "less than 0" would miss.
    const auto check = [&](bool sound, const std::string& what) {
        if (!sound) found.push_back(what);
    };
    // A tier is an index into the suffix table, so with 10 suffixes lastTier is 9 and 0 to 9 pass.
    const auto tier = [&](std::int32_t value, const std::string& what) {
        check(value >= 0 && value <= lastTier, what);
    };
    const Data& data = *save.data;
    tier(data.MoneyTier, "Data.MoneyTier");
    tier(data.MaxMoneyTier, "Data.MaxMoneyTier");
    check(data.Money >= 0 && data.MaxMoney >= 0, "Data money");
    for (const auto& tank : save.tankData) {
        const UpgrateTankData& u = *tank->UpgrateData;
        tier(tank->PriceTier, "TankData.PriceTier");
        for (std::int32_t t : {u.MoneyAddTier, u.MoneyAddTierPrice, u.ReloadGunTierPrice, u.GunSpreadTierPrice})
            tier(t, "UpgrateTankData tiers");
        check(tank->ForceShooting > 0 && tank->LevelOpen >= 0, "TankData force and level");
        check(u.MoneyAddLevel >= 0 && u.ReloadGunLevel >= 0 && u.GunSpreadLevel >= 0, "UpgrateTankData levels");
        check(u.ReloadGun > 0 && u.MaxValueReloadGun >= 0.5f && u.GunSpread > 0, "UpgrateTankData gun");
        check(tank->Price >= 0 && u.MoneyAdd >= 0 && u.MoneyAddPrice >= 0 && u.ReloadGunPrice >= 0 &&
                  u.GunSpreadPrice >= 0,
              "tank amounts");
    }
    for (const auto& hangar : save.hangarData) {
        tier(hangar->PriceTier, "HangarData.PriceTier");
        // With 3 thresholds the levels run from 0 to 3. Level 3 has no next threshold, so any
        // experience from 0 passes there and the || keeps the table from being read past its end;
        // at level 1 the experience must be below thresholds[1].
        check(hangar->Level >= 0 && hangar->Level <= static_cast<std::int32_t>(thresholds.size()), "HangarData.Level");
        check(hangar->XpLevel >= 0 && (hangar->Level >= static_cast<std::int32_t>(thresholds.size()) ||
                                       hangar->XpLevel < thresholds[static_cast<std::size_t>(hangar->Level)]),
              "HangarData.XpLevel");
        // Both ends are sound: a remaining time of 0 and one equal to the whole build time.
        check(hangar->BuildTime >= 0 && hangar->RemainingBuildTime >= 0 &&
                  hangar->RemainingBuildTime <= hangar->BuildTime,
              "HangarData build times");
        check(hangar->AmountSpaceTargets >= 1 && hangar->AmountTargets >= 0 &&
                  hangar->AmountTargets <= hangar->AmountSpaceTargets && hangar->AmountDestroyedTargets >= 0,
              "HangarData counts");
        check(hangar->Price >= 0 && hangar->TankPriceConst >= 0, "HangarData price");
        for (const auto& target : hangar->targetsData)
            check(target->Health >= 0 && target->AmountDestroyedTargets >= 0, "TargetData");
    }
    // Only the truck's price tiers and prices are checked here. Its other values are left to
    // TruckReach at the end of the test.
    const TargetDriverData& truck = *save.targetDriver;
    for (std::int32_t t : {truck.SpeedPriceTier, truck.AmountTargetsPriceTier, truck.UnloadTimeTargetsPriceTier,
                           truck.DealySpawnPriceTier})
        tier(t, "TargetDriverData tiers");
    check(truck.SpeedPrice >= 0 && truck.AmountTargetsPrice >= 0 && truck.UnloadTimeTargetsPrice >= 0 &&
              truck.DealySpawnPrice >= 0,
          "TargetDriverData prices");
    return found;
}

// One way of spoiling a save. The two texts only name the case in a failure message, as in
// "Data.Money = -5.000000"; apply makes the change.
struct Damage {
    std::string record;
    std::string field;
    std::function<void(SavePayload&)> apply;
};

// Adds five cases for a float field and three for an Int32, so a record with two floats and one
// Int32 gives 13. Nothing is damaged yet: pick finds the record later, in whichever payload apply
// is given.
template <class Record>
void AddDamages(const std::string& record, std::function<Record&(SavePayload&)> pick, std::vector<Damage>& damages) {
    for (const std::string& field : NumericFields<Record>()) {
        const bool isFloat = IsFloatField<Record>(field);
        const std::vector<float> reals = {kNaN, kInfinity, -kInfinity, -5, kHuge};
        const std::vector<std::int32_t> wholes = {-5, kIntMin, kIntMax};
        const std::size_t count = isFloat ? reals.size() : wholes.size();
        for (std::size_t i = 0; i < count; ++i) {
            // SetField takes a value of each kind and uses the one that fits the member, so the
            // other is just 0.
            const float real = isFloat ? reals[i] : 0;
            const std::int32_t whole = isFloat ? 0 : wholes[i];
            // Everything is captured by copy, because the damage is applied long after this loop
            // and its variables are gone.
            damages.push_back(
                {record, field + " = " + (isFloat ? std::to_string(real) : std::to_string(whole)),
                 [pick, field, real, whole](SavePayload& save) { SetField(pick(save), field, real, whole); }});
        }
    }
}

// The record type is spelled out in each call because it cannot be deduced from a lambda. The
// lambdas declare a reference as their result so that the damage lands in the save itself, not in
// a copy.
std::vector<Damage> EveryNumericField() {
    std::vector<Damage> damages;
    AddDamages<Data>(
        "Data", [](SavePayload& s) -> Data& { return *s.data; }, damages);
    AddDamages<TankData>(
        "TankData", [](SavePayload& s) -> TankData& { return *s.tankData.at(0); }, damages);
    AddDamages<UpgrateTankData>(
        "UpgrateTankData", [](SavePayload& s) -> UpgrateTankData& { return *s.tankData.at(0)->UpgrateData; }, damages);
    AddDamages<HangarData>(
        "HangarData", [](SavePayload& s) -> HangarData& { return *s.hangarData.at(0); }, damages);
    // at(0) throws on an empty list, so the played save needs a tank and a first hangar that owns
    // a target. The test asserts both before any damage is applied.
    AddDamages<TargetData>(
        "TargetData", [](SavePayload& s) -> TargetData& { return *s.hangarData.at(0)->targetsData.at(0); }, damages);
    AddDamages<TargetDriverData>(
        "TargetDriverData", [](SavePayload& s) -> TargetDriverData& { return *s.targetDriver; }, damages);
    return damages;
}

// Looked up through the current game at each call, since every damaged save is played by a new
// GameRun. A reference kept from one game must not be used in the next.
TargetManager& Supply() { return *GameManager::Instance->TargetManager; }

HangarContainer& FirstHangar(GameRun& game) {
    return *game.Object("HangarSpawnPoint").Child(0).GetComponent<HangarContainer>();
}

// Joins the upgrade steps held by the running game's manager with the lower limits of
// TargetDriverSetting and the last money tier of the content. Designated initializers must keep
// the order in which the struct declares its members.
TruckUpgrades UpgradesOf(const TargetManager& manager) {
    return {.NextSpeedConst = manager.NextSpeedConst,
            .NextUnloadTimeTargetsConst = manager.NextUnloadTimeTargetsConst,
            .NextDealySpawnConst = manager.NextDealySpawnConst,
            .NextUpgratePriceConst = manager.NextUpgratePriceConst,
            .MinDealySpawn = TargetDriverSetting::MinDealySpawn,
            .MinUnloadTimeTargets = TargetDriverSetting::MinUnloadTimeTargets,
            .LastMoneyTier = ContentValueLimits().LastMoneyTier};
}

class SaveValuesScenario : public ::testing::Test {
protected:
    SaveValuesScenario() : sounds(Engine::AudioSystem::UseSilentOutput()) {}

    /// A game a minute in: its first hangar built, owning a target type and a bought tank, the
    /// truck on its rounds. Keeps the content's starting truck record.
    SavePayload PlayedSave() {
        // Both are local, so this game and its device are gone before the test makes its own. Only
        // the decoded payload and startingTruck outlive the call.
        Device device;
        GameRun game;
        EXPECT_TRUE(game.RunUntil([] { return GameManager::Instance->IsLoaded(); }));
        // Copied by value straight after loading, before the truck has done any rounds, because
        // the game that owns the record ends with this method.
        startingTruck = *Supply().targetDriverData;
        HangarContainer& hangar = FirstHangar(game);
        hangar.BuyHangarButton->Click();
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(game.RunUntil([&] { return hangar.HangarData->IsBuilt; }, 60));
        // The panel is opened for this hangar, so the target type bought from its first slot goes
        // to this hangar's record.
        Supply().targetItemsPanel->OpenTargetsItemsPanel(true, &hangar);
        game.RunFrame();
        Supply().targetItemsPanel->TargetItemObjects.at(0)->GetComponent<TargetItemSlot>()->BuyTarget();
        Supply().targetItemsPanel->OpenTargetsItemsPanel(false, nullptr);
        hangar.PreviewTank();
        game.RunFrame();
        hangar.BuyTank();
        game.RunFor(60);
        // The pause writes the save. It is then read back from the file, so the payload is what a
        // later start would find.
        game.scene.SendApplicationPause(true);
        return ReadSave(Engine::Files::ReadAll(device.SaveFile().string())).payload;
    }

    Engine::SilentAudioOutput& sounds;
    TargetDriverData startingTruck;
};

TEST_F(SaveValuesScenario, EveryNumberOfASaveIsRepairedToASoundValueAndTheGamePlaysOnIt) {
    const SavePayload played = PlayedSave();
    // These sizes are what the at(0) calls in EveryNumericField rely on. There are at least two
    // hangars because buying one puts the next in the row.
    ASSERT_EQ(played.tankData.size(), 1u);
    ASSERT_GE(played.hangarData.size(), 2u);
    ASSERT_EQ(played.hangarData[0]->targetsData.size(), 1u);
    const std::vector<std::uint8_t> playedBytes = WriteSave(played);

    for (const Damage& damage : EveryNumericField()) {
        SCOPED_TRACE(damage.record + "." + damage.field);
        Device fresh;
        // Decoded again from the same bytes for each case, so exactly one field is wrong at a time
        // and no damage carries over to the next.
        SavePayload damaged = ReadSave(playedBytes).payload;
        damage.apply(damaged);
        const std::vector<std::uint8_t> bytes = WriteSave(damaged);
        // The stream is a temporary that closes at the end of the statement, so the whole file is
        // on disk before the game below is created.
        std::ofstream(fresh.SaveFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        GameRun game;
        ASSERT_TRUE(game.RunUntil([] { return GameManager::Instance->IsLoaded(); }));
        // A minute of play lets a bad value that slipped through loading spread into other numbers
        // through income, deliveries and timers before the save is checked.
        game.RunFor(60);
        game.scene.SendApplicationPause(true);

        DecodedSave saved = ReadSave(Engine::Files::ReadAll(fresh.SaveFile().string()));
        ASSERT_TRUE(saved.Complete());
        // Comparing with an empty list, instead of testing for emptiness, prints the names of the
        // offending fields on failure.
        EXPECT_EQ(NonFiniteNumbers(saved.payload), std::vector<std::string>{});
        EXPECT_EQ(OutOfRange(saved.payload, static_cast<std::int32_t>(MoneyManager::instance->Suffixes.size()) - 1,
                             GameManager::Instance->HangarManager->XpLevelHangar),
                  std::vector<std::string>{});
        // OutOfRange above is this test's own reading of the ranges; here the salvage code, with
        // the content's limits, must also have nothing to report on a file the game has just
        // written.
        EXPECT_EQ(SalvageRecords(saved.payload, ContentValueLimits()), std::vector<std::string>{})
            << "every number of the saved file is within its sound range";
        // The truck is measured against its starting record and the upgrade steps, which catches
        // values that are finite and positive yet do not fit them. An empty text means no fault.
        const TruckReach reach(startingTruck, UpgradesOf(Supply()));
        EXPECT_EQ(reach.Fault(*saved.payload.targetDriver), "");
        // A bad number must not cost the player a hangar: the count stays that of the undamaged
        // save.
        EXPECT_EQ(saved.payload.hangarData.size(), played.hangarData.size());
    }
}

}  // namespace
