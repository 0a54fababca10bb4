// The peer: the game's six save records as the original runtime knows them, serialized with the
// platform's BinaryFormatter. The C++ interop tests and the save-file benchmark run it with mono.
//
//   mono SavePeer.exe sample OUT            writes the sample save (the same graph as SampleSave.cpp)
//   mono SavePeer.exe dump IN               reads a save and prints the canonical dump of its graph
//   mono SavePeer.exe rewrite IN OUT        reads a save and writes it again with BinaryFormatter
//   mono SavePeer.exe large N OUT           writes the benchmark's payload of N hangars
//   mono SavePeer.exe game DATE OUT         writes a game's save with two bought tanks, stamped DATE
//   mono SavePeer.exe bench REPEATS N...    times writing and reading saves of N hangars
//
// Saves from the C++ writer name their classes in the library "Tarnbolt, Version=1.0.0.0, ...";
// PeerBinder maps that (and any other library name) onto this assembly.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("0.9.0.0")]

namespace Tarnbolt {

[Serializable]
public class Data {
    public bool isFirstStartComplete;
    public float Money;
    public int MoneyTier;
    public float MaxMoney;
    public int MaxMoneyTier;
    public string Date;
    public bool isMuteAudio;
}

[Serializable]
public class UpgrateTankData {
    public int MoneyAddLevel;
    public float MoneyAdd;
    public int MoneyAddTier;
    public float MoneyAddPrice;
    public int MoneyAddTierPrice;
    public int ReloadGunLevel;
    public float ReloadGun;
    public float MaxValueReloadGun;
    public float ReloadGunPrice;
    public int ReloadGunTierPrice;
    public int GunSpreadLevel;
    public float GunSpread;
    public float GunSpreadPrice;
    public int GunSpreadTierPrice;
}

[Serializable]
public class TankData {
    public string TankItemName;
    public string Id;
    public string TankName;
    public float ForceShooting;
    public bool IsAutoShoot;
    public bool IsBought;
    public int LevelOpen;
    public UpgrateTankData UpgrateData = new UpgrateTankData();
    public float Price;
    public int PriceTier;
}

[Serializable]
public class TargetData {
    public string NameTarget;
    public float Health;
    public bool IsBought;
    public int AmountDestroyedTargets;
}

[Serializable]
public class HangarData {
    public string TankId;
    public int Level;
    public int XpLevel;
    public bool IsBought;
    public bool IsBuilt;
    public float Price;
    public int PriceTier;
    public float TankPriceConst;
    public TankData TankData;
    public float BuildTime;
    public float RemainingBuildTime;
    public int AmountSpaceTargets;
    public int AmountTargets;
    public int AmountDestroyedTargets;
    public List<TargetData> targetsData = new List<TargetData>();
}

[Serializable]
public class TargetDriverData {
    public float DealySpawn;
    public float Speed;
    public int AmountTargets;
    public float UnloadTimeTargets;
    public float SpeedPrice;
    public int SpeedPriceTier;
    public float AmountTargetsPrice;
    public int AmountTargetsPriceTier;
    public float UnloadTimeTargetsPrice;
    public int UnloadTimeTargetsPriceTier;
    public float DealySpawnPrice;
    public int DealySpawnPriceTier;
}

// Resolves every class of the stream against this assembly, whatever library the stream names.
// Generic lists carry the element's library inside their type name; it is rewritten the same way.
public class PeerBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        string own = typeof(Data).Assembly.FullName;
        string rewritten = RewriteLibraries(typeName, own);
        if (rewritten.StartsWith("Tarnbolt.", StringComparison.Ordinal)) {
            return typeof(Data).Assembly.GetType(rewritten, true);
        }
        return Type.GetType(rewritten + ", " + assemblyName, true);
    }

    // "List`1[[Tarnbolt.TankData, Some, Version=...]]" -> "List`1[[Tarnbolt.TankData, <own>]]"
    static string RewriteLibraries(string typeName, string own) {
        var result = new StringBuilder();
        int i = 0;
        while (i < typeName.Length) {
            int start = typeName.IndexOf("[Tarnbolt.", i, StringComparison.Ordinal);
            if (start < 0) { result.Append(typeName, i, typeName.Length - i); break; }
            int comma = typeName.IndexOf(',', start);
            int close = typeName.IndexOf(']', start);
            if (comma < 0 || close < 0 || comma > close) { result.Append(typeName, i, typeName.Length - i); break; }
            result.Append(typeName, i, comma - i).Append(", ").Append(own);
            i = close;
        }
        return result.ToString();
    }
}

public static class Peer {
    public static int Main(string[] args) {
        CultureInfo.DefaultThreadCurrentCulture = CultureInfo.InvariantCulture;
        CultureInfo.CurrentCulture = CultureInfo.InvariantCulture;
        try {
            if (args.Length == 2 && args[0] == "sample") { Write(Sample.Build(), args[1]); return 0; }
            if (args.Length == 2 && args[0] == "dump") { Console.Out.Write(Dump.Of(Read(args[1]))); return 0; }
            if (args.Length == 3 && args[0] == "rewrite") { Write(Read(args[1]), args[2]); return 0; }
            if (args.Length == 3 && args[0] == "large") {
                Write(Bench.Payload(int.Parse(args[1], CultureInfo.InvariantCulture)), args[2]);
                return 0;
            }
            if (args.Length == 3 && args[0] == "game") { Write(GameSave.Build(args[1]), args[2]); return 0; }
            if (args.Length >= 3 && args[0] == "bench") { Bench.Run(args); return 0; }
            Console.Error.WriteLine("usage: SavePeer.exe sample OUT | dump IN | rewrite IN OUT | large N OUT | game DATE OUT | bench REPEATS N...");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine("SavePeer: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    public static BinaryFormatter Formatter() {
        var formatter = new BinaryFormatter();
        formatter.Binder = new PeerBinder();
        return formatter;
    }

    static object[] Read(string path) {
        using (var stream = File.OpenRead(path)) {
            return (object[])Formatter().Deserialize(stream);
        }
    }

    static void Write(object[] payload, string path) {
        using (var stream = File.Create(path)) {
            Formatter().Serialize(stream, payload);
        }
    }
}

}  // namespace Tarnbolt
