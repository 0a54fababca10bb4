#include "tanks/TankManager.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"

namespace Tarnbolt {

void TankManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankItem", TankItem);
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
        if (item && item->TankItemName == tankData->TankItemName) return item;
    }
    return nullptr;
}

ENGINE_COMPONENT(TankManager);

}  // namespace Tarnbolt
