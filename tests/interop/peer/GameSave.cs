// A save as the original game writes it a few minutes into play: two built hangars, each with a
// bought tank of the catalogue ("Old Growler" and "Hornet"), and the next hangar for sale. Each
// hangar holds the same tank object as the tank list, and its TankId is the tank's Id string.
using System.Collections.Generic;

namespace Tarnbolt {

public static class GameSave {
    public static object[] Build(string date) {
        var data = new Data {
            isFirstStartComplete = true, Money = 420f, MoneyTier = 0, MaxMoney = 1.5f, MaxMoneyTier = 1,
            Date = date, isMuteAudio = true,
        };

        var growler = Tank("Old Growler", "804211gqwlsa", 12f, 300f, 0, 2.4f, 0.8f, 1.5f);
        growler.UpgrateData.MoneyAddLevel = 2;
        growler.UpgrateData.MoneyAdd = 22.5f;
        growler.UpgrateData.MoneyAddPrice = 486f;
        var hornet = Tank("Hornet", "310977bbawgl", 8f, 3f, 1, 1f, 0.5f, 4f);
        var tanks = new List<TankData> { growler, hornet };

        var first = Hangar(growler, 100f, 0, 5f);
        first.Level = 1;
        first.AmountDestroyedTargets = 12;
        var second = Hangar(hornet, 1f, 1, 35f);
        var forSale = new HangarData {
            Price = 3f, PriceTier = 1, TankPriceConst = 3f, BuildTime = 65f, RemainingBuildTime = 65f,
            AmountSpaceTargets = 1,
        };
        var hangars = new List<HangarData> { first, second, forSale };

        var truck = new TargetDriverData { DealySpawn = 10f, Speed = 4f, AmountTargets = 2, UnloadTimeTargets = 1.5f };
        return new object[] { data, tanks, hangars, truck };
    }

    static TankData Tank(string name, string id, float force, float price, int tier, float reload, float fastest,
                         float spread) {
        var tank = new TankData {
            TankItemName = name, Id = id, TankName = name, ForceShooting = force, IsBought = true, Price = price,
            PriceTier = tier,
        };
        var u = tank.UpgrateData;
        u.MoneyAdd = price * 0.5f / 15f;
        u.MoneyAddTier = tier;
        u.MoneyAddPrice = price * 0.5f;
        u.MoneyAddTierPrice = tier;
        u.ReloadGun = reload;
        u.MaxValueReloadGun = fastest;
        u.ReloadGunPrice = price * 0.5f;
        u.ReloadGunTierPrice = tier;
        u.GunSpread = spread;
        u.GunSpreadPrice = price * 0.5f;
        u.GunSpreadTierPrice = tier;
        return tank;
    }

    static HangarData Hangar(TankData tank, float price, int tier, float buildTime) {
        return new HangarData {
            TankId = tank.Id, IsBought = true, IsBuilt = true, Price = price, PriceTier = tier, TankPriceConst = 3f,
            TankData = tank, BuildTime = buildTime, AmountSpaceTargets = 1,
        };
    }
}

}  // namespace Tarnbolt
