/*
 * Holds the changes to a hangar's record that touch more than one field or need the money rules.
 * Reset and SetTankData raise HangarProgress::Changed; the price and time setters do not.
 */
#include "persistence/HangarData.h"

#include "economy/MoneyManager.h"
#include "persistence/DataManager.h"
#include "persistence/HangarProgress.h"

#include <algorithm>
#include <limits>

namespace Tarnbolt {

void HangarData::Reset() {
    IsBought = false;
    IsBuilt = false;
    Level = 0;
    XpLevel = 0;
    Price = 100;
    PriceTier = 0;
    AmountSpaceTargets = 1;
    TankData = nullptr;
    BuildTime = 5;
    HangarProgress::Changed.Raise();
}

bool HangarData::IsBoughtHangar() const { return IsBought; }

bool HangarData::IsBuiltHangar() const { return IsBuilt; }

// Keeps the tank and its saved Id in step; a null record clears both.
void HangarData::SetTankData(const std::shared_ptr<Tarnbolt::TankData>& td) {
    TankData = td;
    TankId = td ? td->Id : std::nullopt;
    HangarProgress::Changed.Raise();
}

// Lengthens the total and restarts the remaining time from it: 5 plus 10 makes both 15, whatever
// had already run down.
void HangarData::SetBuiltTime(float timer) {
    BuildTime = BuildTime + timer;
    RemainingBuildTime = BuildTime;
}

void HangarData::SetTankPriceConst(float price) { TankPriceConst = price; }

void HangarData::SetPrice(float money, std::int32_t tier) {
    if (!DataManager::data) throw Engine::MissingReference("a hangar price was asked for before the store had records");
    const Data& highest = *DataManager::data;
    // Added in 64 bits and then clamped, so that two large tiers cannot overflow.
    const std::int64_t sum = static_cast<std::int64_t>(tier) + highest.MaxMoneyTier;
    const auto priceTier = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    const TieredMoney price = MoneyManager::instance->TierIncrementaion(highest.MaxMoney * money, priceTier);
    Price = price.Money;
    PriceTier = price.Tier;
}

}  // namespace Tarnbolt
