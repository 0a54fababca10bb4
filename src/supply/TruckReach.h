#pragma once
// What the truck upgrades can make of the starting truck record: for each of the truck's four
// values, the lowest and highest value that some sequence of purchases in the truck upgrade panel
// reaches, widened by a margin. A stored truck record outside these ranges was not made by playing
// (a damaged or edited save): its truck may never arrive, never finish unloading, or skip every stop.
//
// The number of purchases of one upgrade is bounded by money: its price grows by a constant factor
// per purchase, and no wallet holds more than the largest mantissa at the last money tier. An upgrade
// whose price does not grow (a factor of 1 or less, or a price of 0) can be bought without end, and
// its range is open on that side.

#include "persistence/TargetDriverData.h"

#include <cstdint>
#include <string>

namespace Tarnbolt {

/// The upgrade steps and price factor of the target manager, and the panel's limits.
struct TruckUpgrades {
    float NextSpeedConst = 0;
    float NextUnloadTimeTargetsConst = 0;
    float NextDealySpawnConst = 0;
    float NextUpgratePriceConst = 0;
    /// The delay upgrade is sold while DealySpawn is at least this.
    float MinDealySpawn = 0;
    /// The unload upgrade is sold while UnloadTimeTargets is above this.
    float MinUnloadTimeTargets = 0;
    /// The last money tier: the wallet holds at most the largest float at this tier.
    std::int32_t LastMoneyTier = 0;
};

struct ValueRange {
    double lowest = 0;
    double highest = 0;
    bool Holds(double value) const { return value >= lowest && value <= highest; }
};

class TruckReach {
public:
    /// How far past what the upgrades reach a value may lie and still count: a record saved by a
    /// build whose starting values or steps differed by up to this factor still drives.
    static constexpr double Margin = 10;

    TruckReach(const TargetDriverData& starting, const TruckUpgrades& upgrades);

    /// Each of the four values is finite and within its range, and the truck drives (speed above
    /// 0), carries targets (load of at least 1) and finishes each unloading (unload time above 0).
    bool Holds(const TargetDriverData& record) const;
    /// The first value of the record outside its range, with the range, as "Speed 1e-45 (working:
    /// 1 to 50950)"; empty when the record holds.
    std::string Fault(const TargetDriverData& record) const;

    ValueRange Speed;
    ValueRange DealySpawn;
    ValueRange AmountTargets;
    ValueRange UnloadTimeTargets;
};

}  // namespace Tarnbolt
