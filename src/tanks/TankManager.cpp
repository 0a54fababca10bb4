/*
 * Holds the tank catalogue and the list of owned tank records, and passes that list to and from
 * the save store. SetupData replaces the whole list with the store's and LoadData writes it back;
 * the list is copied but the records are shared. Setup adds to this manager's list alone, and
 * LoadData carries the addition to the store.
 */
#include "tanks/TankManager.h"

#include "combat/TankControl.h"
#include "economy/RunningManagers.h"
#include "persistence/DataManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "tanks/TankSetting.h"

#include <algorithm>

namespace Tarnbolt {

void TankManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankItem", TankItem);
    f.Field("tankSetting", tankSetting);
    f.Field("NextMoneyAddValueConst", NextMoneyAddValueConst);
    f.Field("NextReloadGunValueConst", NextReloadGunValueConst);
    f.Field("NextGunSpreadValueConst", NextGunSpreadValueConst);
    f.Field("NextUpgratePriceConst", NextUpgratePriceConst);
    f.Field("SetPriceConst", SetPriceConst);
    f.Field("SetUpgratePriceConst", SetUpgratePriceConst);
    f.NonZero("DivisionMoneAddConst", DivisionMoneAddConst);
    f.Field("BoostTime", BoostTime);
}

std::shared_ptr<Tarnbolt::TankItem> TankManager::FindTankItem(
    const std::shared_ptr<Tarnbolt::TankData>& tankData) const {
    if (!tankData) return nullptr;
    for (const auto& item : TankItem) {
        // Names are optional, and two empty ones compare equal, so a nameless record finds a
        // nameless entry.
        if (item && item->TankItemName == tankData->TankItemName) return item;
    }
    return nullptr;
}

void TankManager::Setup(TankControl* tc) {
    if (!tc) return;
    if (std::ranges::find(TankData, tc->TankData) != TankData.end()) return;
    // Restored records return above, so TankControls can be shorter than TankData and their
    // indexes need not match.
    TankControls.emplace_back(tc);
    TankData.push_back(tc->TankData);
}

void TankManager::ShootBoostTanks() {
    for (const auto& control : TankControls)
        if (control) control->ResetAutoShoot(false);
}

void TankManager::SetupData() { TankData = DataManager::tankData; }

void TankManager::LoadData() { DataManager::tankData = TankData; }

float ShootBoostLength() {
    const auto tankManager = RunningTankManager();
    return tankManager ? tankManager->BoostTime : 0.0f;
}

void ManagerField(Engine::FieldVisitor& f, const char* name, Engine::Ref<TankManager>& value) { f.Field(name, value); }

ENGINE_COMPONENT(TankManager);

}  // namespace Tarnbolt
