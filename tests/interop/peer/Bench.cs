// Times BinaryFormatter on the benchmark payload: N hangars, each with a bought tank (also in the
// tank list) and two target types. Prints one line per size:
//   mono hangars=N bytes=B write_us=W read_us=R
// with W and R the median of REPEATS runs, in microseconds. bench/save_file.cpp reads these lines.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;

namespace Tarnbolt {

public static class Bench {
    public static void Run(string[] args) {
        int repeats = int.Parse(args[1], CultureInfo.InvariantCulture);
        for (int a = 2; a < args.Length; a++) {
            int hangars = int.Parse(args[a], CultureInfo.InvariantCulture);
            object[] payload = Payload(hangars);
            var formatter = Peer.Formatter();
            byte[] bytes = null;
            var writes = new List<double>();
            var reads = new List<double>();
            // One untimed round so that the JIT has compiled the serializer for these types.
            using (var warm = new MemoryStream()) {
                formatter.Serialize(warm, payload);
                warm.Position = 0;
                formatter.Deserialize(warm);
            }
            for (int r = 0; r < repeats; r++) {
                var watch = Stopwatch.StartNew();
                using (var stream = new MemoryStream()) {
                    formatter.Serialize(stream, payload);
                    bytes = stream.ToArray();
                }
                writes.Add(watch.Elapsed.TotalMilliseconds * 1000.0);
                watch = Stopwatch.StartNew();
                using (var stream = new MemoryStream(bytes)) {
                    var back = (object[])formatter.Deserialize(stream);
                    if (((List<HangarData>)back[2]).Count != hangars) throw new Exception("lost hangars");
                }
                reads.Add(watch.Elapsed.TotalMilliseconds * 1000.0);
            }
            Console.WriteLine(string.Format(CultureInfo.InvariantCulture,
                "mono hangars={0} bytes={1} write_us={2:F1} read_us={3:F1}", hangars, bytes.Length,
                Median(writes), Median(reads)));
        }
    }

    static double Median(List<double> values) {
        values.Sort();
        return values[values.Count / 2];
    }

    // The same payload as BenchPayload in bench/save_file.cpp.
    public static object[] Payload(int hangarCount) {
        var data = new Data {
            isFirstStartComplete = true, Money = 512.25f, MoneyTier = 3, MaxMoney = 640.5f, MaxMoneyTier = 3,
            Date = "22.12.2026 21:12:16", isMuteAudio = true,
        };
        var tanks = new List<TankData>();
        var hangars = new List<HangarData>();
        for (int i = 0; i < hangarCount; i++) {
            var tank = new TankData {
                TankItemName = "Tank" + (i % 8), Id = (100000 + i).ToString(CultureInfo.InvariantCulture) + "gablsw",
                TankName = "Tank" + (i % 8), ForceShooting = 10f, IsAutoShoot = i % 2 == 0, IsBought = true,
                LevelOpen = i % 8, Price = 100f + i % 900, PriceTier = i / 900,
            };
            var u = tank.UpgrateData;
            u.MoneyAddLevel = i % 50; u.MoneyAdd = 1.5f; u.MoneyAddTier = i / 900; u.MoneyAddPrice = 150f;
            u.MoneyAddTierPrice = i / 900; u.ReloadGunLevel = i % 20; u.ReloadGun = 2f; u.MaxValueReloadGun = 0.5f;
            u.ReloadGunPrice = 150f; u.ReloadGunTierPrice = i / 900; u.GunSpreadLevel = i % 10; u.GunSpread = 0.25f;
            u.GunSpreadPrice = 150f; u.GunSpreadTierPrice = i / 900;
            tanks.Add(tank);
            var hangar = new HangarData {
                TankId = tank.Id, Level = i % 30, XpLevel = i % 7, IsBought = true, IsBuilt = true, Price = 100f,
                PriceTier = i / 900, TankPriceConst = 1.25f, TankData = tank, BuildTime = 5f, RemainingBuildTime = 0f,
                AmountSpaceTargets = 4, AmountTargets = 2, AmountDestroyedTargets = i,
            };
            hangar.targetsData.Add(new TargetData { NameTarget = "Box", Health = 3f, IsBought = true, AmountDestroyedTargets = i });
            hangar.targetsData.Add(new TargetData { NameTarget = "Barrel", Health = 5f, IsBought = true, AmountDestroyedTargets = i / 2 });
            hangars.Add(hangar);
        }
        var truck = new TargetDriverData {
            DealySpawn = 4f, Speed = 2f, AmountTargets = 3, UnloadTimeTargets = 1f, SpeedPrice = 50f,
            AmountTargetsPrice = 75f, UnloadTimeTargetsPrice = 60f, DealySpawnPrice = 40f,
        };
        return new object[] { data, tanks, hangars, truck };
    }
}

}  // namespace Tarnbolt
