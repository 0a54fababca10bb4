#include "persistence/UpgrateTankData.h"

#include "economy/MoneyManager.h"
#include "economy/RunningManagers.h"
#include "tanks/TankManager.h"

namespace Tarnbolt {

// Prices are normalised by the money manager's rules and divided by the tank manager's constant,
// both reached through their single instances (an empty one throws Engine::MissingReference).

void UpgrateTankData::SetMoneyAddPrice(float money, std::int32_t tier) {
    MoneyManager& moneyManager = *MoneyManager::instance;
    const TieredMoney price = moneyManager.TierIncrementaion(money, tier);
    MoneyAddPrice = price.Money;
    MoneyAddTierPrice = price.Tier;
    const float divisor = RunningTankManager()->DivisionMoneAddConst;
    const TieredMoney perHit = moneyManager.TierIncrementaion(money / divisor, tier);
    MoneyAdd = perHit.Money;
    MoneyAddTier = perHit.Tier;
}

void UpgrateTankData::SetReloadGunPrice(float money, std::int32_t tier) {
    const TieredMoney price = MoneyManager::instance->TierIncrementaion(money, tier);
    ReloadGunPrice = price.Money;
    ReloadGunTierPrice = price.Tier;
}

void UpgrateTankData::SetGunSpreadPrice(float money, std::int32_t tier) {
    const TieredMoney price = MoneyManager::instance->TierIncrementaion(money, tier);
    GunSpreadPrice = price.Money;
    GunSpreadTierPrice = price.Tier;
}

}  // namespace Tarnbolt
