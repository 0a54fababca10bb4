#pragma once
// The upgrade state of one tank, owned by its TankData. Prices are tiered money pairs, set by the
// tanks' rules (tanks/UpgrateTankData.cpp).

#include <cstdint>

namespace Tarnbolt {

class UpgrateTankData {
public:
    /// The money upgrade's price becomes money at tier, and the money per hit money ÷ the tank
    /// manager's DivisionMoneAddConst at the same tier; both normalised (a quotient below 1 stays
    /// below 1 at that tier).
    void SetMoneyAddPrice(float money, std::int32_t tier);
    /// The reload upgrade's price becomes money at tier, normalised.
    void SetReloadGunPrice(float money, std::int32_t tier);
    /// The spread upgrade's price becomes money at tier, normalised.
    void SetGunSpreadPrice(float money, std::int32_t tier);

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
