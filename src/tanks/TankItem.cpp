#include "tanks/TankItem.h"

#include "persistence/IdGenerator.h"

namespace Tarnbolt {
namespace {

// The save records declare no editor fields of their own; a catalogue entry's template record is
// filled from content under the record's member names through these two views.
struct UpgrateTankDataFields {
    UpgrateTankData& record;
    void DeclareFields(Engine::FieldVisitor& f) {
        f.Field("MoneyAddLevel", record.MoneyAddLevel);
        f.Field("MoneyAdd", record.MoneyAdd);
        f.Field("MoneyAddTier", record.MoneyAddTier);
        f.Field("MoneyAddPrice", record.MoneyAddPrice);
        f.Field("MoneyAddTierPrice", record.MoneyAddTierPrice);
        f.Field("ReloadGunLevel", record.ReloadGunLevel);
        f.Field("ReloadGun", record.ReloadGun);
        f.Field("MaxValueReloadGun", record.MaxValueReloadGun);
        f.Field("ReloadGunPrice", record.ReloadGunPrice);
        f.Field("ReloadGunTierPrice", record.ReloadGunTierPrice);
        f.Field("GunSpreadLevel", record.GunSpreadLevel);
        f.Field("GunSpread", record.GunSpread);
        f.Field("GunSpreadPrice", record.GunSpreadPrice);
        f.Field("GunSpreadTierPrice", record.GunSpreadTierPrice);
    }
};

struct TankDataFields {
    Tarnbolt::TankData& record;
    void DeclareFields(Engine::FieldVisitor& f) {
        f.Field("TankItemName", record.TankItemName);
        f.Field("Id", record.Id);
        f.Field("TankName", record.TankName);
        f.Field("ForceShooting", record.ForceShooting);
        f.Field("IsAutoShoot", record.IsAutoShoot);
        f.Field("IsBought", record.IsBought);
        f.Field("LevelOpen", record.LevelOpen);
        if (!record.UpgrateData) record.UpgrateData = std::make_shared<UpgrateTankData>();
        UpgrateTankDataFields upgrade{*record.UpgrateData};
        f.Field("UpgrateData", upgrade);
        f.Field("Price", record.Price);
        f.Field("PriceTier", record.PriceTier);
    }
};

}  // namespace

void TankItem::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankItemName", TankItemName);
    if (!TankData) TankData = std::make_shared<Tarnbolt::TankData>();
    TankDataFields templateRecord{*TankData};
    f.Field("TankData", templateRecord);
    f.Field("TankTemplate", TankTemplate);
}

void TankItem::BuyTank() {
    TankData->Id = IdGenerator::IdCreate();
    TankData->IsBought = true;
}

}  // namespace Tarnbolt
