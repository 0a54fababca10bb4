/*
 * Reads a save's bytes into records and brings what the reader let through into the ranges the
 * game works with. ReadGameSave decodes first and ends in one of three ways: a repaired payload, a
 * problem with substitute records beside it, or a problem alone. Repairs go through Salvage, which
 * lives for one SalvageRecords call, changes the shared records in place and tallies each change
 * by its wording. Lists lose their nulls before their elements are dereferenced, and a value that
 * bounds another is repaired first, because the later check takes it as its limit.
 */
#include "persistence/SaveSalvage.h"

#include "persistence/SaveFormatError.h"
#include "persistence/SaveReader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_set>

namespace Tarnbolt {
namespace {

class Salvage {
public:
    explicit Salvage(const SaveValueLimits& limits) : limits_(limits) {}

    // Both lists are cleaned before the loops below, which dereference every element without a
    // null check. Cleaning also settles k: with a null at place 1, the hangar listed at place 2 is
    // judged as place 1.
    std::vector<std::string> Run(SavePayload& payload) {
        if (payload.data) RepairWallet(*payload.data);
        CleanList(payload.tankData, "the tank list");
        CleanList(payload.hangarData, "the hangar list");
        for (const auto& tank : payload.tankData) RepairTank(*tank);
        for (std::size_t k = 0; k < payload.hangarData.size(); ++k) RepairHangar(*payload.hangarData[k], k);
        if (payload.targetDriver) RepairTruck(*payload.targetDriver);
        std::vector<std::string> lines;
        for (const Repair& repair : repairs_) lines.push_back(std::to_string(repair.count) + " " + repair.what);
        return lines;
    }

private:
    struct Repair {
        std::string what;
        std::size_t count;
    };

    // Repairs of one kind and place are counted on one line, in the order first met.
    void Count(const std::string& what) {
        // The wording itself is the key, so two repairs share a line exactly when their texts
        // match. The texts are built from fixed names and never from values, which keeps this list
        // short enough for a linear search however large the save is.
        for (Repair& repair : repairs_) {
            if (repair.what == what) {
                ++repair.count;
                return;
            }
        }
        repairs_.push_back({what, 1});
    }

    // Drops nulls and later listings of a record already in the list, keeping the order.
    template <class Record>
    void CleanList(std::vector<std::shared_ptr<Record>>& list, const std::string& name) {
        // Identity is the object's address, so two equal but separate records both stay. The list
        // A, null, A, B becomes A, B and adds one count to each of the two messages.
        std::unordered_set<const Record*> seen;
        std::erase_if(list, [&](const std::shared_ptr<Record>& element) {
            if (!element) {
                Count("null elements of " + name + " dropped");
                return true;
            }
            if (!seen.insert(element.get()).second) {
                Count("repeated records of " + name + " kept once");
                return true;
            }
            return false;
        });
    }

    void RepairTank(TankData& tank) {
        // A tank is held by the tank list and by its hangar: looked at once.
        if (!seenTanks_.insert(&tank).second) return;
        Amount(tank.Price, "tank prices");
        Tier(tank.PriceTier, "TankData.PriceTier");
        Within(tank.ForceShooting, limits_.ForceShooting, "TankData.ForceShooting");
        CountWithin(tank.LevelOpen, 0, SaveValueLimits::LargestCount, "TankData.LevelOpen");
        // The checks below need a record to work on. A tank that gets a new one here leaves early,
        // with the defaults of UpgrateTankData as they are.
        if (!tank.UpgrateData) {
            tank.UpgrateData = std::make_shared<UpgrateTankData>();
            Count("tanks without an upgrade record given a new empty one");
            return;
        }
        UpgrateTankData& upgrade = *tank.UpgrateData;
        for (float* amount :
             {&upgrade.MoneyAdd, &upgrade.MoneyAddPrice, &upgrade.ReloadGunPrice, &upgrade.GunSpreadPrice}) {
            Amount(*amount, "tank upgrade amounts");
        }
        Tier(upgrade.MoneyAddTier, "UpgrateTankData.MoneyAddTier");
        Tier(upgrade.MoneyAddTierPrice, "UpgrateTankData.MoneyAddTierPrice");
        Tier(upgrade.ReloadGunTierPrice, "UpgrateTankData.ReloadGunTierPrice");
        Tier(upgrade.GunSpreadTierPrice, "UpgrateTankData.GunSpreadTierPrice");
        CountWithin(upgrade.MoneyAddLevel, 0, SaveValueLimits::LargestCount, "UpgrateTankData.MoneyAddLevel");
        CountWithin(upgrade.ReloadGunLevel, 0, SaveValueLimits::LargestCount, "UpgrateTankData.ReloadGunLevel");
        CountWithin(upgrade.GunSpreadLevel, 0, SaveValueLimits::LargestCount, "UpgrateTankData.GunSpreadLevel");
        Within(upgrade.ReloadGun, limits_.ReloadGun, "UpgrateTankData.ReloadGun");
        Within(upgrade.MaxValueReloadGun, limits_.MaxValueReloadGun, "UpgrateTankData.MaxValueReloadGun");
        Within(upgrade.GunSpread, limits_.GunSpread, "UpgrateTankData.GunSpread");
    }

    // k is the hangar's place in the row, which fixed its build time when it was created.
    void RepairHangar(HangarData& hangar, std::size_t k) {
        CleanList(hangar.targetsData, "a hangar's target list");
        Amount(hangar.Price, "hangar prices");
        Tier(hangar.PriceTier, "HangarData.PriceTier");
        Within(hangar.TankPriceConst, limits_.TankPriceConst, "HangarData.TankPriceConst");
        // A table of n thresholds allows levels 0 to n, where n is the top level and has no
        // threshold of its own. Without a table the level is bounded by LargestCount alone.
        const std::int32_t levels = limits_.XpLevelHangar.empty()
                                        ? SaveValueLimits::LargestCount
                                        : static_cast<std::int32_t>(limits_.XpLevelHangar.size());
        // Must come before the experience limit, which uses the level as an index: a negative
        // level would be cast to a huge one. With thresholds 10 and 25, level 7 becomes 2 and its
        // experience may run to LargestCount, while level 1 allows at most 24.
        CountWithin(hangar.Level, 0, levels, "HangarData.Level");
        // Below the threshold of its level the experience has not risen a level yet; at the top
        // level it only grows.
        const std::int32_t mostExperience =
            hangar.Level < static_cast<std::int32_t>(limits_.XpLevelHangar.size())
                ? std::max(0, limits_.XpLevelHangar[static_cast<std::size_t>(hangar.Level)] - 1)
                : SaveValueLimits::LargestCount;
        CountWithin(hangar.XpLevel, 0, mostExperience, "HangarData.XpLevel");
        Within(hangar.BuildTime, limits_.BuildTime(k), "HangarData.BuildTime");
        // Uses the build time just repaired as both upper end and fallback. If that was cut to 60,
        // a remaining time of 90 becomes 60, and one that is not a number also becomes 60, so the
        // build starts over.
        Within(hangar.RemainingBuildTime, {0, hangar.BuildTime, hangar.BuildTime}, "HangarData.RemainingBuildTime");
        // The space is settled first because it caps the stock on the next line: space 0 with 5
        // targets becomes space 1 with 1 target.
        CountWithin(hangar.AmountSpaceTargets, 1, SaveValueLimits::LargestCount, "HangarData.AmountSpaceTargets");
        CountWithin(hangar.AmountTargets, 0, hangar.AmountSpaceTargets, "HangarData.AmountTargets");
        CountWithin(hangar.AmountDestroyedTargets, 0, SaveValueLimits::LargestCount,
                    "HangarData.AmountDestroyedTargets");
        // Targets can be dereferenced here because the list was cleaned at the top of this method.
        for (const auto& target : hangar.targetsData) {
            Within(target->Health, limits_.Health, "TargetData.Health");
            CountWithin(target->AmountDestroyedTargets, 0, SaveValueLimits::LargestCount,
                        "TargetData.AmountDestroyedTargets");
        }
        // Reaches a tank that the tank list does not name. One that was listed has been handled
        // already and returns at once.
        if (hangar.TankData) RepairTank(*hangar.TankData);
    }

    // The truck's speed, delay, load and unload time are judged by the target manager against
    // what its upgrades reach, which replaces a record that is out of reach as a whole.
    void RepairTruck(TargetDriverData& truck) {
        for (float* price :
             {&truck.SpeedPrice, &truck.AmountTargetsPrice, &truck.UnloadTimeTargetsPrice, &truck.DealySpawnPrice}) {
            Amount(*price, "truck upgrade prices");
        }
        Tier(truck.SpeedPriceTier, "TargetDriverData.SpeedPriceTier");
        Tier(truck.AmountTargetsPriceTier, "TargetDriverData.AmountTargetsPriceTier");
        Tier(truck.UnloadTimeTargetsPriceTier, "TargetDriverData.UnloadTimeTargetsPriceTier");
        Tier(truck.DealySpawnPriceTier, "TargetDriverData.DealySpawnPriceTier");
    }

    // The wallet's mantissa and tier are repaired before the highest amount may copy them, so a
    // bad value is not carried over. With Money -5 and MaxMoney not a number, both end at 0. A
    // usable highest amount is kept without comparing it with the wallet.
    void RepairWallet(Data& data) {
        Amount(data.Money, "wallet amounts");
        Tier(data.MoneyTier, "Data.MoneyTier");
        Tier(data.MaxMoneyTier, "Data.MaxMoneyTier");
        if (!Usable(data.MaxMoney)) {
            data.MaxMoney = data.Money;
            data.MaxMoneyTier = data.MoneyTier;
            Count("highest money amounts that were not a finite number of at least 0 set to the wallet");
        }
    }

    // An integer outside lowest … highest becomes the nearer end.
    void CountWithin(std::int32_t& value, std::int32_t lowest, std::int32_t highest, const char* field) {
        if (value >= lowest && value <= highest) return;
        value = value < lowest ? lowest : highest;
        Count(std::string(field) + " values outside their range set to the nearest end of it");
    }

    void Tier(std::int32_t& tier, const char* field) {
        // The inner maximum keeps the range from turning upside down when LastMoneyTier is
        // negative; every tier then becomes 0.
        CountWithin(tier, 0, std::max(limits_.LastMoneyTier, 0), field);
    }

    // A float outside the range becomes the nearer end (an infinity too); NaN, which is near
    // nothing, becomes the range's fallback.
    void Within(float& value, const FloatRange& range, const char* field) {
        // Any comparison with NaN is false, so NaN fails this test and reaches the fallback on the
        // next line.
        if (value >= range.lowest && value <= range.highest) return;
        value = std::isnan(value) ? range.fallback : (value < range.lowest ? range.lowest : range.highest);
        Count(std::string(field) +
              " values that were not a number or outside their range set to the nearest sound value");
    }

    // Negative zero compares equal to 0 and therefore passes unchanged.
    static bool Usable(float mantissa) { return std::isfinite(mantissa) && mantissa >= 0; }

    void Amount(float& mantissa, const std::string& what) {
        if (Usable(mantissa)) return;
        mantissa = 0;
        Count(what + " that were not a finite number of at least 0 set to 0");
    }

    const SaveValueLimits& limits_;
    std::vector<Repair> repairs_;
    // Addresses serve as keys only. The payload keeps the tanks alive throughout Run, so an
    // address cannot be reused by another tank meanwhile.
    std::unordered_set<const TankData*> seenTanks_;
};

// Elements of the tank list, the hangar list and the hangars' target lists, nulls included.
std::size_t ListElements(const SavePayload& payload) {
    // Runs before and after the repairs, so it has to accept null hangars. A hangar listed twice
    // counts its targets twice: with 3 targets that gives 8 elements before cleaning and 4 after.
    std::size_t elements = payload.tankData.size() + payload.hangarData.size();
    for (const auto& hangar : payload.hangarData)
        if (hangar) elements += hangar->targetsData.size();
    return elements;
}

}  // namespace

std::vector<std::string> SalvageRecords(SavePayload& payload, const SaveValueLimits& limits) {
    return Salvage(limits).Run(payload);
}

GameSave ReadGameSave(std::span<const std::uint8_t> bytes, const SaveValueLimits& limits) {
    GameSave save;
    DecodedSave decoded;
    try {
        decoded = ReadSave(bytes);
    } catch (const SaveFormatError& error) {
        save.problem = error.what();
        return save;
    }
    if (decoded.Complete()) {
        // Taken before SalvageRecords, which shrinks the lists in place. Value repairs leave the
        // total alone, so a smaller total afterwards means that elements were dropped.
        const std::size_t elements = ListElements(decoded.payload);
        save.repairs = SalvageRecords(decoded.payload, limits);
        save.recordsDropped = ListElements(decoded.payload) < elements;
        save.payload = std::move(decoded.payload);
        return save;
    }
    // Lists all four entries, giving text such as "its root holds 0: a Tarnbolt.Data, 1: null, 2:
    // missing, 3: missing".
    save.problem = "its root holds";
    for (std::size_t i = 0; i < decoded.found.size(); ++i)
        save.problem += (i == 0 ? " " : ", ") + std::to_string(i) + ": " + decoded.found[i];
    const bool anyUsable = std::any_of(decoded.entries.begin(), decoded.entries.end(),
                                       [](EntryState state) { return state == EntryState::Present; });
    if (anyUsable) {
        // An entry of the wrong kind is replaced by a new record or an empty list, never left empty.
        SavePayload salvage = std::move(decoded.payload);
        if (!salvage.data) salvage.data = std::make_shared<Data>();
        if (!salvage.targetDriver) salvage.targetDriver = std::make_shared<TargetDriverData>();
        // The returned lines are discarded, so repairs stays empty on this path. The caller sees a
        // problem, no payload, and the salvage.
        SalvageRecords(salvage, limits);
        save.salvage = std::move(salvage);
    }
    return save;
}

}  // namespace Tarnbolt
