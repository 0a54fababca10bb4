/*
 * Flattens the loaded save records into one snapshot for the balance log: money as logarithms, the
 * rest as counts summed over the bought hangars. Money comes from the static save data and the
 * hangars from a component looked up in the scene, so both must exist before a reading succeeds.
 */
#include "app/bots/GameReading.h"

#include "engine/core/Scene.h"
#include "hangars/HangarManager.h"
#include "persistence/DataManager.h"
#include "persistence/UpgrateTankData.h"
#include "platform/GameObject.h"

#include <cmath>

namespace Bots {

double MoneyLog10(double mantissa, int tier) { return std::log10(mantissa) + 3.0 * tier; }

bool ReadGame(Engine::Scene& scene, GameReading& reading) {
    using Tarnbolt::DataManager;
    Engine::GameObject* row = scene.Find("HangarManager");
    auto* hangars = row ? row->GetComponent<Tarnbolt::HangarManager>() : nullptr;
    // Returns before the reset below, so a failed call leaves the caller's reading as it was.
    if (!DataManager::data || !hangars) return false;
    const Tarnbolt::Data& data = *DataManager::data;
    // The counters below only add up, so a reused reading must start again from zero.
    reading = {};
    reading.walletLog10 = MoneyLog10(data.Money, data.MoneyTier);
    reading.maxMoneyLog10 = MoneyLog10(data.MaxMoney, data.MaxMoneyTier);
    for (const auto& hangar : hangars->HangarData) {
        if (!hangar || !hangar->IsBought) continue;
        ++reading.hangarsBought;
        if (hangar->IsBuilt) ++reading.hangarsBuilt;
        reading.destroyedTargets += hangar->AmountDestroyedTargets;
        for (const auto& target : hangar->targetsData)
            if (target) ++reading.targetTypes;
        if (hangar->TankData && hangar->TankData->IsBought) {
            ++reading.tanks;
            if (const auto& upgrades = hangar->TankData->UpgrateData)
                reading.tankUpgradeLevels +=
                    upgrades->MoneyAddLevel + upgrades->ReloadGunLevel + upgrades->GunSpreadLevel;
        }
    }
    return true;
}

}  // namespace Bots
