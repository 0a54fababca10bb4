#pragma once
// One hangar of the row, in row order in the hangar list, with its target types. Its rules (the
// price, the building time) are the hangars': they are defined in hangars/HangarData.cpp.
// The member TankData shares its name with its class, so the class is always written
// Tarnbolt::TankData in here.

#include "persistence/TankData.h"
#include "persistence/TargetData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarnbolt {

class HangarData {
public:
    /// Back to a new hangar for sale: not bought, not built, level 0, price 100 at tier 0, room
    /// for one target package, no tank, 5 seconds of construction. TankId, TankPriceConst,
    /// RemainingBuildTime, the stock and destroyed counts and the target types stay.
    void Reset();
    bool IsBoughtHangar() const;
    bool IsBuiltHangar() const;
    /// The hangar holds td itself (not a copy) and takes its Id as TankId.
    void SetTankData(const std::shared_ptr<Tarnbolt::TankData>& td);
    /// Adds timer seconds to BuildTime; the construction then has all of it still to run.
    void SetBuiltTime(float timer);
    void SetTankPriceConst(float price);
    /// The purchase price from the highest money of the save store's Data record at this moment:
    /// MaxMoney × money at tier + MaxMoneyTier, normalised.
    void SetPrice(float money, std::int32_t tier);

    /// Id of the hangar's tank, set when a tank is bought for it.
    std::optional<std::string> TankId;
    std::int32_t Level = 0;
    std::int32_t XpLevel = 0;
    bool IsBought = false;
    bool IsBuilt = false;
    /// Purchase price: Price × 1000^PriceTier.
    float Price = 0;
    std::int32_t PriceTier = 0;
    float TankPriceConst = 0;
    /// The same object as the tank list's entry; empty until a tank is bought.
    std::shared_ptr<Tarnbolt::TankData> TankData;
    /// Seconds.
    float BuildTime = 0;
    float RemainingBuildTime = 0;
    std::int32_t AmountSpaceTargets = 0;
    std::int32_t AmountTargets = 0;
    std::int32_t AmountDestroyedTargets = 0;
    std::vector<std::shared_ptr<TargetData>> targetsData;
};

}  // namespace Tarnbolt
