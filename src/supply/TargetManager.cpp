/*
 * Settles at loading which truck record is in use, then sends one supply truck after another and
 * switches the boost on and off. SetupData has to run before SetupTargetDiver, so that the first
 * truck is made from the settled record. That record is shared with the save store and the upgrade
 * panel, so a change made through one of them is seen by the others. Trucks copy its values, and
 * only TruckBoost changes them here on a truck already on the road. The free functions at the end
 * pass calls on to a manager.
 */
#include "supply/TargetManager.h"

#include "ads/ADReward.h"
#include "economy/MoneyManager.h"
#include "economy/MoneySuffixes.h"
#include "hangars/HangarContainer.h"
#include "persistence/Data.h"
#include "persistence/DataManager.h"
#include "persistence/SaveLayout.h"
#include "platform/ComponentTypes.h"
#include "platform/Log.h"
#include "platform/RecordFields.h"
#include "platform/Scene.h"
#include "supply/TargetDriver.h"
#include "supply/TargetDriverSetting.h"
#include "supply/TargetItemsPanel.h"
#include "supply/TruckReach.h"

#include <cmath>

namespace Tarnbolt {
namespace {

// NaN fails the comparison and infinity fails isfinite, so neither passes as a usable value.
bool Positive(float value) { return value > 0 && std::isfinite(value); }

/// A truck made from this record drives, carries targets and finishes unloading each of them.
bool GivesWorkingTruck(const TargetDriverData& record) {
    return Positive(record.Speed) && record.AmountTargets > 0 && Positive(record.UnloadTimeTargets);
}

}  // namespace

void TargetManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("targetItem", targetItem);
    f.Field("targetItemsPanel", targetItemsPanel);
    f.Field("targetDriverSetting", targetDriverSetting);
    f.Field("targetDriverTemplate", targetDriverTemplate);
    f.Field("SpawnPointTargetDriver", SpawnPointTargetDriver);
    // The field list below dereferences the record, so an empty pointer is filled first.
    if (!targetDriverData) targetDriverData = std::make_shared<TargetDriverData>();
    // The starting record's fields are the members the save file describes it with.
    Engine::LayoutFields<TargetDriverData, RecordLayout> startingRecord{*targetDriverData};
    f.Field("targetDriverData", startingRecord);
    // Tested after the record's fields have been visited, so a value the visitor has just set is
    // the one judged.
    if (!GivesWorkingTruck(*targetDriverData))
        f.Refuse("targetDriverData", "needs a Speed, AmountTargets and UnloadTimeTargets above 0");
    f.Field("NextSpeedConst", NextSpeedConst);
    f.Field("NextUnloadTimeTargetsConst", NextUnloadTimeTargetsConst);
    f.Field("NextDealySpawnConst", NextDealySpawnConst);
    f.Field("NextUpgratePriceConst", NextUpgratePriceConst);
    f.Field("SpeedBoost", SpeedBoost);
    f.Field("UnloadTimeTargetsBoost", UnloadTimeTargetsBoost);
    f.Field("AmountTargetsBoost", AmountTargetsBoost);
    f.Field("DealySpawnBoost", DealySpawnBoost);
    f.Field("TruckBoostTime", TruckBoostTime);
}

void TargetManager::SetupData() {
    Engine::Log::Info("Target Driver Setup Data");
    // Until the first start is complete the store is not consulted and the starting record stays
    // in use.
    if (DataManager::data && DataManager::data->isFirstStartComplete) {
        const std::shared_ptr<TargetDriverData>& stored = DataManager::targetDriver;
        // A missing record gets the text "none", which is not empty and so takes the same path as
        // a faulty one. Reach measures from targetDriverData, so it has to run while that is still
        // the starting record; after the assignment below, the ranges would begin at the stored
        // values.
        const std::string fault = stored ? Reach().Fault(*stored) : "none";
        if (fault.empty()) {
            targetDriverData = stored;
        } else {
            Engine::Log::Warning("The stored truck record lies outside what the truck upgrades reach (" + fault +
                                 "); the starting record replaces it");
            DataManager::targetDriver = targetDriverData;
        }
    }
    // Done on every path, because the panel must hold the same object as the manager for its
    // upgrades to reach later trucks.
    if (targetDriverSetting) targetDriverSetting->targetDriverData = targetDriverData;
}

TruckReach TargetManager::Reach() const {
    const std::int32_t lastTier =
        static_cast<std::int32_t>(
            (MoneyManager::instance ? MoneyManager::instance->Suffixes.size() : DefaultMoneySuffixes().size())) -
        1;
    // For example, a DealySpawn of 10 with a step of 0.5 and a minimum of 1 allows floor(9 / 0.5)
    // + 1 = 19 purchases if the prices permit as many. The lowest value is then 10 - 19 * 0.5 =
    // 0.5, before TruckReach widens the range by its margin.
    return TruckReach(*targetDriverData, {.NextSpeedConst = NextSpeedConst,
                                          .NextUnloadTimeTargetsConst = NextUnloadTimeTargetsConst,
                                          .NextDealySpawnConst = NextDealySpawnConst,
                                          .NextUpgratePriceConst = NextUpgratePriceConst,
                                          .MinDealySpawn = TargetDriverSetting::MinDealySpawn,
                                          .MinUnloadTimeTargets = TargetDriverSetting::MinUnloadTimeTargets,
                                          .LastMoneyTier = lastTier});
}

// Writes to the store, despite its name, and only over a record already held there; an empty slot
// stays empty.
void TargetManager::LoadData() {
    if (!DataManager::targetDriver) return;
    Engine::Log::Info("Target Driver Load Data");
    DataManager::targetDriver = targetDriverData;
}

// Each call starts another endless cycle, so call it once: two cycles would both place trucks and
// overwrite the same instanceTargetDriver.
void TargetManager::SetupTargetDiver() { StartCoroutine(SpawnTimerTargetDriver()); }

// Each truck's trip begins the cycle again from the top, as a routine that restarts itself would.
Engine::Routine TargetManager::SpawnTimerTargetDriver() {
    for (;;) {
        while (Hangars.empty()) co_await Engine::NextFrame();
        while (!Hangars[0] || !Hangars[0]->HangarData || !Hangars[0]->HangarData->IsBuilt) co_await Engine::NextFrame();
        // If this returns early for want of a template or spawn point, instanceTargetDriver stays
        // empty, the wait below passes at once and the cycle tries again after the delay.
        SpawnTargetDriver();
        while (instanceTargetDriver) co_await Engine::NextFrame();
        // The delay is chosen when the truck has gone; switching the boost during the wait does
        // not change it.
        co_await Engine::WaitSeconds(isTruckBoost ? DealySpawnBoost : targetDriverData->DealySpawn);
    }
}

void TargetManager::SpawnTargetDriver() {
    if (!targetDriverTemplate || !SpawnPointTargetDriver) return;
    Engine::GameObject& truck = Engine::Instantiate(targetDriverTemplate, *SpawnPointTargetDriver);
    truck.SetParent(nullptr, true);
    if (auto* driver = truck.GetComponent<TargetDriver>()) {
        if (isTruckBoost) {
            driver->Speed = SpeedBoost;
            driver->UnloadTimeTargets = UnloadTimeTargetsBoost;
            driver->AmountTargets = AmountTargetsBoost;
        } else {
            driver->Speed = targetDriverData->Speed;
            driver->UnloadTimeTargets = targetDriverData->UnloadTimeTargets;
            driver->AmountTargets = targetDriverData->AmountTargets;
        }
    }
    // The spawn cycle waits on this reference, and TruckBoost finds the truck through it.
    instanceTargetDriver = truck;
}

void TargetManager::TruckBoost(bool state) {
    isTruckBoost = state;
    // The flag is already set, so with no truck on the road the next one still gets the right
    // values.
    if (!instanceTargetDriver) return;
    auto* driver = instanceTargetDriver->GetComponent<TargetDriver>();
    if (!driver) return;
    driver->Speed = state ? SpeedBoost : targetDriverData->Speed;
    driver->UnloadTimeTargets = state ? UnloadTimeTargetsBoost : targetDriverData->UnloadTimeTargets;
    // The load is set, not scaled: with 10 in the record and 30 as the boost, the truck holds 30
    // after switching on and 10 after switching off, whatever it had left.
    driver->AmountTargets = state ? AmountTargetsBoost : targetDriverData->AmountTargets;
    driver->UpdateUI();
}

float TruckBoostLength(const TargetManager& manager) { return manager.TruckBoostTime; }

void SwitchTruckBoost(TargetManager& manager, bool on) { manager.TruckBoost(on); }

bool TruckBoostRunning(const TargetManager& manager) { return manager.isTruckBoost; }

// Appends at the end, so the order of calls is the row order, and the first hangar to join is the
// one the spawn cycle waits for.
void JoinTruckRound(TargetManager& manager, HangarContainer& hangar) { manager.Hangars.emplace_back(&hangar); }

void OpenTargetShop(TargetManager& manager, HangarContainer& hangar) {
    if (manager.targetItemsPanel) manager.targetItemsPanel->OpenTargetsItemsPanel(true, &hangar);
}

ENGINE_COMPONENT(TargetManager);

}  // namespace Tarnbolt
