#pragma once
// The upgrade state of one tank, owned by its TankData. Prices are tiered money pairs.

#include <cstdint>

namespace Tarnbolt {

class UpgrateTankData {
public:
    std::int32_t MoneyAddLevel = 0;
    /// Money paid per hit: MoneyAdd × 1000^MoneyAddTier.
    float MoneyAdd = 0;
    std::int32_t MoneyAddTier = 0;
    float MoneyAddPrice = 0;
    std::int32_t MoneyAddTierPrice = 0;
    std::int32_t ReloadGunLevel = 0;
    /// Seconds between shots.
    float ReloadGun = 0;
    /// The shortest reload time, in seconds, the reload upgrade may reach.
    float MaxValueReloadGun = 0;
    float ReloadGunPrice = 0;
    std::int32_t ReloadGunTierPrice = 0;
    std::int32_t GunSpreadLevel = 0;
    float GunSpread = 0;
    float GunSpreadPrice = 0;
    std::int32_t GunSpreadTierPrice = 0;
};

}  // namespace Tarnbolt
