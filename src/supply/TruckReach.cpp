#include "supply/TruckReach.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace Tarnbolt {
namespace {

constexpr double Unbounded = std::numeric_limits<double>::infinity();

/// log10 of the largest amount a wallet holds: the largest float mantissa at the last tier.
double LargestMoneyLog10(std::int32_t lastTier) {
    return std::log10(static_cast<double>(std::numeric_limits<float>::max())) + 3.0 * std::max(lastTier, 0);
}

/// How many times an upgrade can be bought whose first price is (price, tier) and which grows by
/// `factor` per purchase: every purchase whose price a wallet can hold.
double Purchases(float price, std::int32_t tier, double factor, std::int32_t lastTier) {
    if (!(price > 0) || !(factor > 1) || !std::isfinite(price) || !std::isfinite(factor)) return Unbounded;
    const double room = LargestMoneyLog10(lastTier) - (std::log10(static_cast<double>(price)) + 3.0 * tier);
    if (room < 0) return 0;
    return std::floor(room / std::log10(factor)) + 1;
}

/// A value changed by `step` at each of at most `purchases` purchases: from start to the far end.
ValueRange Stepped(double start, double step, double purchases) {
    if (purchases == 0 || step == 0) return {start, start};
    const double end = std::isinf(purchases) ? std::copysign(Unbounded, step) : start + step * purchases;
    return {std::min(start, end), std::max(start, end)};
}

/// Purchases of an upgrade that lowers a value by `step` while the value stays at or above `limit`
/// (or above it, when `limitIncluded` is false); the limit is tested before each step.
double PurchasesAboveLimit(double start, double step, double limit, bool limitIncluded) {
    if (!(step > 0)) return Unbounded;
    if (limitIncluded ? start < limit : start <= limit) return 0;
    const double steps = (start - limit) / step;
    return limitIncluded ? std::floor(steps) + 1 : std::ceil(steps);
}

/// The range widened by the margin on both sides, whatever their signs.
ValueRange Widened(ValueRange range) {
    const auto away = [](double value, bool upwards) {
        if (value == 0) return 0.0;
        return (value > 0) == upwards ? value * TruckReach::Margin : value / TruckReach::Margin;
    };
    return {away(range.lowest, false), away(range.highest, true)};
}

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Outside(const char* name, double value, const ValueRange& range) {
    return std::string(name) + " " + Number(value) + " (working: " + Number(range.lowest) + " to " +
           Number(range.highest) + ")";
}

/// Finite and within the range (an unbounded range holds no infinity, and NaN fails every test).
bool Within(const ValueRange& range, float value) { return std::isfinite(value) && range.Holds(value); }

}  // namespace

TruckReach::TruckReach(const TargetDriverData& starting, const TruckUpgrades& upgrades) {
    const std::int32_t last = upgrades.LastMoneyTier;
    const double factor = upgrades.NextUpgratePriceConst;
    Speed = Widened(Stepped(starting.Speed, upgrades.NextSpeedConst,
                            Purchases(starting.SpeedPrice, starting.SpeedPriceTier, factor, last)));
    AmountTargets =
        Widened(Stepped(starting.AmountTargets, 1,
                        Purchases(starting.AmountTargetsPrice, starting.AmountTargetsPriceTier, factor * 2, last)));
    const double delays =
        std::min(Purchases(starting.DealySpawnPrice, starting.DealySpawnPriceTier, factor, last),
                 PurchasesAboveLimit(starting.DealySpawn, upgrades.NextDealySpawnConst, upgrades.MinDealySpawn, true));
    DealySpawn = Widened(Stepped(starting.DealySpawn, -upgrades.NextDealySpawnConst, delays));
    const double unloads =
        std::min(Purchases(starting.UnloadTimeTargetsPrice, starting.UnloadTimeTargetsPriceTier, factor, last),
                 PurchasesAboveLimit(starting.UnloadTimeTargets, upgrades.NextUnloadTimeTargetsConst,
                                     upgrades.MinUnloadTimeTargets, false));
    UnloadTimeTargets = Widened(Stepped(starting.UnloadTimeTargets, -upgrades.NextUnloadTimeTargetsConst, unloads));
}

std::string TruckReach::Fault(const TargetDriverData& record) const {
    if (!Within(Speed, record.Speed) || !(record.Speed > 0)) return Outside("Speed", record.Speed, Speed);
    if (!Within(DealySpawn, record.DealySpawn)) return Outside("DealySpawn", record.DealySpawn, DealySpawn);
    if (!AmountTargets.Holds(record.AmountTargets) || record.AmountTargets < 1)
        return Outside("AmountTargets", record.AmountTargets, AmountTargets);
    if (!Within(UnloadTimeTargets, record.UnloadTimeTargets) || !(record.UnloadTimeTargets > 0))
        return Outside("UnloadTimeTargets", record.UnloadTimeTargets, UnloadTimeTargets);
    return {};
}

bool TruckReach::Holds(const TargetDriverData& record) const { return Fault(record).empty(); }

}  // namespace Tarnbolt
