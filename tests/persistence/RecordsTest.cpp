// The save records' own operations.

#include "persistence/HangarData.h"
#include "persistence/TankData.h"
#include "persistence/TargetData.h"
#include "persistence/TargetDriverData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarnbolt {
namespace {

// If two tanks shared one upgrade record, an upgrade bought for one would change the other.
TEST(TankDataRecord, StartsWithAnUpgradeRecordOfItsOwn) {
    TankData a;
    TankData b;
    ASSERT_NE(a.UpgrateData, nullptr);
    EXPECT_NE(a.UpgrateData, b.UpgrateData);
    EXPECT_FALSE(a.IsBoughtTank());
}

// The id, the price and the upgrade values are set beforehand to show that Reset leaves them
// alone.
TEST(TankDataRecord, ResetClearsOnlyTheTwoFlags) {
    TankData tank;
    tank.IsAutoShoot = true;
    tank.IsBought = true;
    tank.Id = "12gablsw";
    tank.Price = 300;
    tank.UpgrateData->MoneyAdd = 1.5f;
    tank.Reset();
    EXPECT_FALSE(tank.IsAutoShoot);
    EXPECT_FALSE(tank.IsBoughtTank());
    EXPECT_EQ(tank.Id, "12gablsw");
    EXPECT_EQ(tank.Price, 300);
    EXPECT_EQ(tank.UpgrateData->MoneyAdd, 1.5f);
}

// The fields get distinct values first, so a kept field can be told from a reset one.
TEST(HangarDataRecord, ResetMakesAHangarForSaleAndKeepsStockAndCounts) {
    HangarData hangar;
    hangar.IsBought = true;
    hangar.IsBuilt = true;
    hangar.Level = 4;
    hangar.XpLevel = 9;
    hangar.TankData = std::make_shared<TankData>();
    hangar.TankId = "5gablsw";
    hangar.TankPriceConst = 2;
    hangar.RemainingBuildTime = 7;
    hangar.AmountTargets = 2;
    hangar.AmountDestroyedTargets = 3;
    hangar.targetsData.push_back(std::make_shared<TargetData>());

    hangar.Reset();
    EXPECT_FALSE(hangar.IsBoughtHangar());
    EXPECT_FALSE(hangar.IsBuiltHangar());
    EXPECT_EQ(hangar.Level, 0);
    EXPECT_EQ(hangar.XpLevel, 0);
    EXPECT_EQ(hangar.Price, 100);
    EXPECT_EQ(hangar.PriceTier, 0);
    EXPECT_EQ(hangar.AmountSpaceTargets, 1);
    EXPECT_EQ(hangar.TankData, nullptr);
    EXPECT_EQ(hangar.BuildTime, 5);
    // The id stays although the tank pointer is cleared, so after Reset a TankId does not mean
    // that the hangar holds a tank.
    EXPECT_EQ(hangar.TankId, "5gablsw");
    EXPECT_EQ(hangar.TankPriceConst, 2);
    EXPECT_EQ(hangar.RemainingBuildTime, 7);
    EXPECT_EQ(hangar.AmountTargets, 2);
    EXPECT_EQ(hangar.AmountDestroyedTargets, 3);
    EXPECT_EQ(hangar.targetsData.size(), 1u);
}

TEST(HangarDataRecord, SetTankDataHoldsTheSameObjectAndTakesItsId) {
    auto tank = std::make_shared<TankData>();
    tank->Id = "42wwwwww";
    HangarData hangar;
    hangar.SetTankData(tank);
    EXPECT_EQ(hangar.TankData, tank);
    EXPECT_EQ(hangar.TankId, "42wwwwww");
    // Written through the hangar and read through the tank: with a copy in the hangar, the two
    // would drift apart.
    hangar.TankData->ForceShooting = 12;
    EXPECT_EQ(tank->ForceShooting, 12);
}

// The total becomes 5 + 10 = 15, and the countdown takes that whole total. The 2 that remained is
// dropped, not extended to 12.
TEST(HangarDataRecord, SetBuiltTimeAddsToTheTotalAndRestartsTheCountdown) {
    HangarData hangar;
    hangar.BuildTime = 5;
    hangar.RemainingBuildTime = 2;
    hangar.SetBuiltTime(10);
    EXPECT_EQ(hangar.BuildTime, 15);
    EXPECT_EQ(hangar.RemainingBuildTime, 15);
}

// The target keeps its own purchase flag and its count of 20, which differ from the shop entry's
// false and 0.
TEST(TargetDataRecord, SetTargetDataCopiesNameAndHealthOnly) {
    TargetData shop{"Barrel", 5.5f, false, 0};
    TargetData target{"Box", 3, true, 20};
    target.SetTargetData(shop);
    EXPECT_EQ(target.NameTarget, "Barrel");
    EXPECT_EQ(target.Health, 5.5f);
    EXPECT_TRUE(target.IsBought);
    EXPECT_EQ(target.AmountDestroyedTargets, 20);
}

TEST(TargetDriverDataRecord, SetPriceChangesNothing) {
    TargetDriverData truck{4.5f, 2.25f, 3, 0.75f, 50, 0, 75.5f, 1, 999.875f, 2, 1, 3};
    const TargetDriverData before = truck;
    truck.SetPrice();
    // Comparing the bytes covers all fields at once, including one that might be added later. This
    // works because the record consists of plain numbers.
    EXPECT_EQ(std::memcmp(&truck, &before, sizeof truck), 0);
}

}  // namespace
}  // namespace Tarnbolt
