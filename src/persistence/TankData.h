#pragma once
// One bought or previewed tank. The same object is held by its hangar's record, the tank list,
// the tank on the scene and its bullets, so a change made through any of them is seen by all.
// Its rules (prices, buying) are the tanks': they are defined in tanks/TankData.cpp.

#include "persistence/UpgrateTankData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tarnbolt {

class TankItem;

class TankData {
public:
    /// A new record gets a new upgrade record of its own.
    TankData();

    /// IsAutoShoot and IsBought become false; nothing else changes.
    void Reset();
    bool IsBoughtTank() const;
    /// A fresh Id, bought, and the starting upgrade prices and money per hit (SetUpgratePrice).
    void BuyTank();
    /// Fills the record from a catalogue entry: its name for both names, the template record's
    /// values (ForceShooting 0 becomes 10, MaxValueReloadGun at least 0.5) copied into this
    /// record's own upgrade record. Id stays.
    void SetTankData(const TankItem& ti);
    /// The purchase price: the tank manager's SetPriceConst × money at tier, normalised.
    void SetPrice(float money, std::int32_t tier);
    /// All three upgrade prices become Price × SetUpgratePriceConst at PriceTier, and the money per
    /// hit that amount ÷ DivisionMoneAddConst (both normalised).
    void SetUpgratePrice();

    /// The catalogue entry the tank was taken from: the key to find its entry and template again.
    std::optional<std::string> TankItemName;
    /// Made when the tank is bought.
    std::optional<std::string> Id;
    std::optional<std::string> TankName;
    float ForceShooting = 0;
    bool IsAutoShoot = false;
    bool IsBought = false;
    std::int32_t LevelOpen = 0;
    std::shared_ptr<UpgrateTankData> UpgrateData;
    /// Purchase price: Price × 1000^PriceTier.
    float Price = 0;
    std::int32_t PriceTier = 0;
};

}  // namespace Tarnbolt
