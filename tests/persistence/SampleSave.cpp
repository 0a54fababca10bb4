/*
 * Builds the saves that other tests write and read. Tank, Hangar and Target fill one record each
 * from their arguments, and the two public functions join them into a payload. SampleSave packs
 * edge cases into a few records, while LargeSave repeats a regular pattern as often as asked. In
 * both, a hangar holds the same tank object as the tank list, so sharing has to survive a round
 * trip.
 */
#include "SampleSave.h"

#include <string>

namespace Tarnbolt::Testing {
namespace {

using Text = std::optional<std::string>;

// The parameter k varies the upgrade values from tank to tank: 2 gives MoneyAdd 3.0,
// ReloadGunLevel 4 and ReloadGun 2.0. The factors are multiples of powers of two, so small k give
// exact floats.
std::shared_ptr<TankData> Tank(Text itemName, Text id, Text tankName, float force, bool autoShoot, bool bought,
                               int levelOpen, float price, int priceTier, int k) {
    auto tank = std::make_shared<TankData>();
    tank->TankItemName = std::move(itemName);
    tank->Id = std::move(id);
    tank->TankName = std::move(tankName);
    tank->ForceShooting = force;
    tank->IsAutoShoot = autoShoot;
    tank->IsBought = bought;
    tank->LevelOpen = levelOpen;
    tank->Price = price;
    tank->PriceTier = priceTier;
    // Relies on a new TankData already having its upgrade record.
    UpgrateTankData& u = *tank->UpgrateData;
    const auto kf = static_cast<float>(k);
    u.MoneyAddLevel = k;
    u.MoneyAdd = 1.5f * kf;
    u.MoneyAddTier = k % 3;
    u.MoneyAddPrice = 150.25f + kf;
    u.MoneyAddTierPrice = 1;
    u.ReloadGunLevel = 2 * k;
    u.ReloadGun = 2.5f - 0.25f * kf;
    u.MaxValueReloadGun = 0.5f;
    u.ReloadGunPrice = 10.0f * kf;
    u.ReloadGunTierPrice = k;
    u.GunSpreadLevel = 3;
    u.GunSpread = 0.125f * kf;
    // Negative on purpose as data, as is the tier below, so the sign has to be kept as well.
    u.GunSpreadPrice = -1.0f;
    u.GunSpreadTierPrice = -k;
    return tank;
}

// Stores the tank pointer without copying and takes TankId separately, so the two may disagree.
// The target list stays empty for the caller to fill.
std::shared_ptr<HangarData> Hangar(Text tankId, int level, int xp, bool bought, bool built, float price,
                                   int priceTier, float tankPriceConst, std::shared_ptr<TankData> tank,
                                   float buildTime, float remaining, int space, int amount, int destroyed) {
    auto hangar = std::make_shared<HangarData>();
    hangar->TankId = std::move(tankId);
    hangar->Level = level;
    hangar->XpLevel = xp;
    hangar->IsBought = bought;
    hangar->IsBuilt = built;
    hangar->Price = price;
    hangar->PriceTier = priceTier;
    hangar->TankPriceConst = tankPriceConst;
    hangar->TankData = std::move(tank);
    hangar->BuildTime = buildTime;
    hangar->RemainingBuildTime = remaining;
    hangar->AmountSpaceTargets = space;
    hangar->AmountTargets = amount;
    hangar->AmountDestroyedTargets = destroyed;
    return hangar;
}

std::shared_ptr<TargetData> Target(Text name, float health, bool bought, int destroyed) {
    auto target = std::make_shared<TargetData>();
    target->NameTarget = std::move(name);
    target->Health = health;
    target->IsBought = bought;
    target->AmountDestroyedTargets = destroyed;
    return target;
}

}  // namespace

SavePayload SampleSave() {
    SavePayload save;
    save.data = std::make_shared<Data>();
    *save.data = Data{true, 123.5f, 2, 999.25f, 3, "22.12.2026 21:12:16", true};

    auto t0 = Tank("Tank1", "123456gablsw", "Tank1", 10.0f, true, true, 1, 300.0f, 1, 1);
    auto t1 = Tank("Tank2", "42wwwwww", "", 12.5f, false, true, 2, 1.5f, 2, 2);
    auto t2 = Tank("\xd0\x9f\xd1\x83\xd1\x88\xd0\xba\xd0\xb0 \xe2\x9c\x93", std::nullopt, std::nullopt, 0.0f, false,
                   false, 0, 1e30f, 7, 3);
    // Cleared only now, because Tank writes through this pointer. It gives the save a tank with a
    // null upgrade record.
    t2->UpgrateData = nullptr;
    save.tankData = {t0, t1, t2};

    auto h0 = Hangar(t0->Id, 3, 7, true, true, 100.0f, 0, 1.25f, t0, 5.0f, 0.0f, 4, 2, 31);
    h0->targetsData = {Target("Box", 3.0f, true, 20), Target("Barrel", 5.5f, true, 11)};
    auto h1 = Hangar(t1->Id, 1, 0, true, true, 250.0f, 0, 1.5f, t1, 10.0f, 0.0f, 1, 1, 0);
    h1->targetsData = {Target("Box", 3.0f, true, 0)};
    // A hangar still being built: bought but not built, with no tank and 2.75 of 15 left.
    auto h2 = Hangar(std::nullopt, 0, 0, true, false, 1.5f, 1, 1.75f, nullptr, 15.0f, 2.75f, 1, 0, 0);
    // The empty TankId stands against the null Id of its tank, so a reader that mixes up empty and
    // null is noticed. Its five targets also need more than the array of four that two targets
    // get.
    auto h3 = Hangar("", 2, 1, true, true, 2.0f, 1, 2.0f, t2, 20.0f, 0.0f, 8, 5, 3);
    // A length from 128 up no longer fits one prefix byte: 200 is written as c8 01. The count
    // beside it is the largest 32-bit integer.
    h3->targetsData = {Target("T0", 1.0f, true, 1), Target("T1", 2.0f, false, 0), Target("T2", -3.25f, true, -4),
                       Target(std::nullopt, 0.0f, false, 0), Target(std::string(200, 'x'), 4.0f, true, 2147483647)};
    auto h4 = Hangar(std::nullopt, 0, 0, false, false, 1.2f, 4, 0.0f, nullptr, 5.0f, 0.0f, 1, 0, 0);
    save.hangarData = {h0, h1, h2, h3, h4};

    save.targetDriver = std::make_shared<TargetDriverData>();
    *save.targetDriver = TargetDriverData{4.5f, 2.25f, 3, 0.75f, 50.0f, 0, 75.5f, 1, 999.875f, 2, 1.0f, 3};
    return save;
}

// Makes one tank and one hangar with two targets per step. For a count of 0 the lists are empty,
// but the data and truck records are still there.
SavePayload LargeSave(int hangarCount) {
    SavePayload save;
    save.data = std::make_shared<Data>();
    *save.data = Data{true, 512.25f, 3, 640.5f, 3, "22.12.2026 21:12:16", true};
    for (int i = 0; i < hangarCount; ++i) {
        // Names repeat after eight tanks while the ids stay unique, so the save has both repeated
        // and distinct texts.
        const std::string name = "Tank" + std::to_string(i % 8);
        // The price runs through 900 values and then moves up a tier: i = 1000 gives 200 at tier
        // 1. The k of 0 has no effect, since the upgrade record is overwritten next.
        auto tank = Tank(name, std::to_string(100000 + i) + "gablsw", name, 10.0f, i % 2 == 0, true, i % 8,
                         100.0f + static_cast<float>(i % 900), i / 900, 0);
        *tank->UpgrateData = UpgrateTankData{i % 50, 1.5f,   i / 900, 150.0f, i / 900, i % 20, 2.0f,
                                             0.5f,   150.0f, i / 900, i % 10, 0.25f,   150.0f, i / 900};
        save.tankData.push_back(tank);

        auto hangar = Hangar(tank->Id, i % 30, i % 7, true, true, 100.0f, i / 900, 1.25f, tank, 5.0f, 0.0f, 4, 2, i);
        hangar->targetsData = {Target("Box", 3.0f, true, i), Target("Barrel", 5.0f, true, i / 2)};
        save.hangarData.push_back(hangar);
    }
    save.targetDriver = std::make_shared<TargetDriverData>();
    *save.targetDriver = TargetDriverData{4.0f, 2.0f, 3, 1.0f, 50.0f, 0, 75.0f, 0, 60.0f, 0, 40.0f, 0};
    return save;
}

}  // namespace Tarnbolt::Testing
