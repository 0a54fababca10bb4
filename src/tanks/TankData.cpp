/*
 * Fills, prices and marks the record of one tank. For a sale the order is SetTankData, which
 * copies a catalogue entry, then SetPrice, which derives the price from the hangar's, then
 * BuyTank, which gives an Id and starts the upgrade prices from that price. Reset, SetTankData and
 * BuyTank raise HangarProgress::Changed last, once their fields are written.
 */
#include "persistence/TankData.h"

#include "economy/MoneyManager.h"
#include "economy/RunningManagers.h"
#include "persistence/HangarProgress.h"
#include "persistence/IdGenerator.h"
#include "tanks/TankItem.h"
#include "tanks/TankManager.h"

namespace Tarnbolt {

TankData::TankData() : UpgrateData(std::make_shared<UpgrateTankData>()) {}

void TankData::Reset() {
    IsAutoShoot = false;
    IsBought = false;
    HangarProgress::Changed.Raise();
}

bool TankData::IsBoughtTank() const { return IsBought; }

void TankData::BuyTank() {
    Id = IdGenerator::IdCreate();
    IsBought = true;
    SetUpgratePrice();
    HangarProgress::Changed.Raise();
}

void TankData::SetTankData(const TankItem& ti) {
    const Tarnbolt::TankData& src = *ti.TankData;
    TankItemName = ti.TankItemName;
    TankName = ti.TankItemName;
    // A template force of 0 becomes 10; other values are copied as they are.
    ForceShooting = src.ForceShooting == 0 ? 10 : src.ForceShooting;
    IsAutoShoot = src.IsAutoShoot;
    // PreviewTank::ChangeTank reads this copied flag to skip entries.
    IsBought = src.IsBought;
    LevelOpen = src.LevelOpen;
    Price = src.Price;
    PriceTier = src.PriceTier;

    // Values go into this record's own upgrade record; the catalogue's is never shared.
    const UpgrateTankData& from = *src.UpgrateData;
    UpgrateTankData& to = *UpgrateData;
    to.MoneyAddLevel = from.MoneyAddLevel;
    to.MoneyAdd = from.MoneyAdd;
    to.MoneyAddTier = from.MoneyAddTier;
    to.MoneyAddPrice = from.MoneyAddPrice;
    to.MoneyAddTierPrice = from.MoneyAddTierPrice;
    to.ReloadGunLevel = from.ReloadGunLevel;
    to.ReloadGun = from.ReloadGun;
    to.ReloadGunPrice = from.ReloadGunPrice;
    to.ReloadGunTierPrice = from.ReloadGunTierPrice;
    // The reload upgrade stops being sold at this value, so it is kept at 0.5 or more: 0.2 becomes
    // 0.5, 0.8 stays.
    to.MaxValueReloadGun = from.MaxValueReloadGun < 0.5f ? 0.5f : from.MaxValueReloadGun;
    to.GunSpreadLevel = from.GunSpreadLevel;
    to.GunSpread = from.GunSpread;
    to.GunSpreadPrice = from.GunSpreadPrice;
    to.GunSpreadTierPrice = from.GunSpreadTierPrice;
    HangarProgress::Changed.Raise();
}

void TankData::SetPrice(float money, std::int32_t tier) {
    const float factor = RunningTankManager()->SetPriceConst;
    const TieredMoney price = MoneyManager::instance->TierIncrementaion(factor * money, tier);
    Price = price.Money;
    PriceTier = price.Tier;
}

void TankData::SetUpgratePrice() {
    // All three upgrades start from one base: a price of 200 and a factor of 0.25 give 50, at the
    // tank's tier.
    const float base = Price * RunningTankManager()->SetUpgratePriceConst;
    UpgrateData->SetMoneyAddPrice(base, PriceTier);
    UpgrateData->SetReloadGunPrice(base, PriceTier);
    UpgrateData->SetGunSpreadPrice(base, PriceTier);
}

}  // namespace Tarnbolt
