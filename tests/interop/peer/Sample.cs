// The sample save: one graph with every feature the save file has (shared tank records, a text
// shared between a hangar and its tank, null and empty texts, a null upgrade record, non-ASCII and
// long texts, lists whose capacity is larger than their size, an empty list). SampleSave.cpp builds
// the same graph in C++; the two must stay equal value for value.
using System.Collections.Generic;

namespace Tarnbolt {

public static class Sample {
    public static object[] Build() {
        var data = new Data {
            isFirstStartComplete = true, Money = 123.5f, MoneyTier = 2, MaxMoney = 999.25f,
            MaxMoneyTier = 3, Date = "22.12.2026 21:12:16", isMuteAudio = true,
        };

        var t0 = Tank("Tank1", "123456gablsw", "Tank1", 10f, true, true, 1, 300f, 1, 1);
        var t1 = Tank("Tank2", "42wwwwww", "", 12.5f, false, true, 2, 1.5f, 2, 2);
        var t2 = Tank("\u041f\u0443\u0448\u043a\u0430 \u2713", null, null, 0f, false, false, 0, 1e30f, 7, 3);
        t2.UpgrateData = null;
        var tanks = new List<TankData> { t0, t1, t2 };

        var h0 = Hangar(t0.Id, 3, 7, true, true, 100f, 0, 1.25f, t0, 5f, 0f, 4, 2, 31);
        h0.targetsData.Add(Target("Box", 3f, true, 20));
        h0.targetsData.Add(Target("Barrel", 5.5f, true, 11));
        var h1 = Hangar(t1.Id, 1, 0, true, true, 250f, 0, 1.5f, t1, 10f, 0f, 1, 1, 0);
        h1.targetsData.Add(Target("Box", 3f, true, 0));
        var h2 = Hangar(null, 0, 0, true, false, 1.5f, 1, 1.75f, null, 15f, 2.75f, 1, 0, 0);
        var h3 = Hangar("", 2, 1, true, true, 2f, 1, 2f, t2, 20f, 0f, 8, 5, 3);
        h3.targetsData.Add(Target("T0", 1f, true, 1));
        h3.targetsData.Add(Target("T1", 2f, false, 0));
        h3.targetsData.Add(Target("T2", -3.25f, true, -4));
        h3.targetsData.Add(Target(null, 0f, false, 0));
        h3.targetsData.Add(Target(new string('x', 200), 4f, true, 2147483647));
        var h4 = Hangar(null, 0, 0, false, false, 1.2f, 4, 0f, null, 5f, 0f, 1, 0, 0);
        var hangars = new List<HangarData> { h0, h1, h2, h3, h4 };

        var truck = new TargetDriverData {
            DealySpawn = 4.5f, Speed = 2.25f, AmountTargets = 3, UnloadTimeTargets = 0.75f,
            SpeedPrice = 50f, SpeedPriceTier = 0, AmountTargetsPrice = 75.5f, AmountTargetsPriceTier = 1,
            UnloadTimeTargetsPrice = 999.875f, UnloadTimeTargetsPriceTier = 2, DealySpawnPrice = 1f,
            DealySpawnPriceTier = 3,
        };
        return new object[] { data, tanks, hangars, truck };
    }

    static TankData Tank(string itemName, string id, string tankName, float force, bool auto, bool bought,
                         int levelOpen, float price, int priceTier, int k) {
        var tank = new TankData {
            TankItemName = itemName, Id = id, TankName = tankName, ForceShooting = force, IsAutoShoot = auto,
            IsBought = bought, LevelOpen = levelOpen, Price = price, PriceTier = priceTier,
        };
        var u = tank.UpgrateData;
        u.MoneyAddLevel = k;
        u.MoneyAdd = 1.5f * k;
        u.MoneyAddTier = k % 3;
        u.MoneyAddPrice = 150.25f + k;
        u.MoneyAddTierPrice = 1;
        u.ReloadGunLevel = 2 * k;
        u.ReloadGun = 2.5f - 0.25f * k;
        u.MaxValueReloadGun = 0.5f;
        u.ReloadGunPrice = 10f * k;
        u.ReloadGunTierPrice = k;
        u.GunSpreadLevel = 3;
        u.GunSpread = 0.125f * k;
        u.GunSpreadPrice = -1f;
        u.GunSpreadTierPrice = -k;
        return tank;
    }

    static HangarData Hangar(string tankId, int level, int xp, bool bought, bool built, float price, int priceTier,
                             float tankPriceConst, TankData tank, float buildTime, float remaining, int space,
                             int amount, int destroyed) {
        return new HangarData {
            TankId = tankId, Level = level, XpLevel = xp, IsBought = bought, IsBuilt = built, Price = price,
            PriceTier = priceTier, TankPriceConst = tankPriceConst, TankData = tank, BuildTime = buildTime,
            RemainingBuildTime = remaining, AmountSpaceTargets = space, AmountTargets = amount,
            AmountDestroyedTargets = destroyed,
        };
    }

    static TargetData Target(string name, float health, bool bought, int destroyed) {
        return new TargetData { NameTarget = name, Health = health, IsBought = bought, AmountDestroyedTargets = destroyed };
    }
}

}  // namespace Tarnbolt
