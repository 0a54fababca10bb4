#include "persistence/ContentValueLimits.h"

#include "economy/MoneyManager.h"
#include "game/GameManager.h"
#include "hangars/HangarManager.h"
#include "supply/TargetManager.h"
#include "tanks/TankManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarnbolt {
namespace {

constexpr float Largest = std::numeric_limits<float>::max();

/// lowest … highest widened by the margin on both sides, whatever their signs.
FloatRange Widened(float lowest, float highest, float fallback) {
    const float margin = SaveValueLimits::Margin;
    const auto away = [margin](float value, bool upwards) {
        if (value == 0 || std::fabs(value) >= Largest / margin) return value;
        return (value > 0) == upwards ? value * margin : value / margin;
    };
    return {away(lowest, false), away(highest, true), fallback};
}

/// What the values of the catalogue's tanks become by their upgrades: the reload upgrade is sold
/// while the reload time is above the tank's floor, the spread upgrade while the spread is above 1,
/// and the last step of each may go below. An upgrade that raises its value has no top.
void TankLimits(const TankManager& tanks, SaveValueLimits& limits) {
    // Lowest and highest over the catalogue; the first entry's starting values stand in for values
    // that are not a number.
    struct Span {
        float lowest = Largest;
        float highest = -Largest;
        float first = 0;
        bool empty = true;
        void Take(float low, float high, float start) {
            if (empty) first = start;
            empty = false;
            lowest = std::min(lowest, low);
            highest = std::max(highest, high);
        }
    };
    Span force, reload, floorOfReload, spread;
    const float reloadStep = tanks.NextReloadGunValueConst;
    const float spreadStep = tanks.NextGunSpreadValueConst;
    for (const auto& item : tanks.TankItem) {
        if (!item || !item->TankData || !item->TankData->UpgrateData) continue;
        const TankData& entry = *item->TankData;
        const UpgrateTankData& upgrade = *entry.UpgrateData;
        // As TankData::SetTankData copies them.
        const float entryForce = entry.ForceShooting == 0 ? 10 : entry.ForceShooting;
        const float entryFloor = std::max(upgrade.MaxValueReloadGun, 0.5f);
        force.Take(entryForce, entryForce, entryForce);
        floorOfReload.Take(entryFloor, entryFloor, entryFloor);
        reload.Take(reloadStep > 0 ? std::min(upgrade.ReloadGun, entryFloor - reloadStep) : upgrade.ReloadGun,
                    reloadStep < 0 ? Largest : upgrade.ReloadGun, upgrade.ReloadGun);
        spread.Take(spreadStep > 0 ? std::min(upgrade.GunSpread, 1 - spreadStep) : upgrade.GunSpread,
                    spreadStep < 0 ? Largest : upgrade.GunSpread, upgrade.GunSpread);
    }
    if (force.empty) return;
    limits.ForceShooting = Widened(force.lowest, force.highest, force.first);
    limits.ReloadGun = Widened(reload.lowest, reload.highest, reload.first);
    // The floor is never below 0.5 (SetTankData); only its top is widened.
    limits.MaxValueReloadGun = {0.5f, Widened(0.5f, floorOfReload.highest, 0).highest, floorOfReload.first};
    limits.GunSpread = Widened(spread.lowest, spread.highest, spread.first);
    if (tanks.SetPriceConst > 0)
        limits.TankPriceConst = Widened(tanks.SetPriceConst, tanks.SetPriceConst, tanks.SetPriceConst);
}

void TargetLimits(const TargetManager& targets, SaveValueLimits& limits) {
    bool first = true;
    for (const auto& item : targets.targetItem) {
        if (!item || !item->targetData) continue;
        const float health = item->targetData->Health;
        if (first) {
            limits.Health = {health, health, health};
            first = false;
        }
        limits.Health.lowest = std::min(limits.Health.lowest, health);
        limits.Health.highest = std::max(limits.Health.highest, health);
    }
    if (!first) limits.Health = Widened(limits.Health.lowest, limits.Health.highest, limits.Health.fallback);
}

}  // namespace

SaveValueLimits ContentValueLimits() {
    SaveValueLimits limits;
    if (MoneyManager::instance && !MoneyManager::instance->Suffixes.empty())
        limits.LastMoneyTier = static_cast<std::int32_t>(MoneyManager::instance->Suffixes.size()) - 1;
    const GameManager* game = GameManager::Instance.Get();
    if (!game) return limits;
    if (const HangarManager* hangars = game->HangarManager.Get()) {
        limits.XpLevelHangar = hangars->XpLevelHangar;
        limits.FirstBuildTime = HangarManager::FirstBuildTime;
        limits.BuildTimePerHangar = std::max(hangars->BuildTimer, 0.0f);
    }
    if (const TankManager* tanks = game->TankManager.Get()) TankLimits(*tanks, limits);
    if (const TargetManager* targets = game->TargetManager.Get()) TargetLimits(*targets, limits);
    return limits;
}

}  // namespace Tarnbolt
