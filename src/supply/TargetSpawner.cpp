/*
 * Places targets for one hangar and books each death. Start gathers the owned catalogue types,
 * SpawnTargetTimer waits for a type and for stock, and TargetDied updates the counts and starts
 * the routine again. One run places at most one target, so the chain goes on through deaths.
 */
#include "supply/TargetSpawner.h"

#include "combat/Target.h"
#include "economy/RunningManagers.h"
#include "hangars/HangarContainer.h"
#include "platform/ComponentTypes.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "supply/TargetManager.h"

#include <algorithm>

namespace Tarnbolt {

void TargetSpawner::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("hangarContainer", hangarContainer);
    f.Field("delaySpawn", delaySpawn);
}

void TargetSpawner::Start() {
    if (RunningGameManager()) targetManager = RunningTargetManager();
    if (hangarContainer) hangarData = hangarContainer->HangarData;
    FindItem();
}

void TargetSpawner::FindItem() {
    // Cleared before the checks, so a missing manager or record leaves no types and the spawn
    // routine keeps waiting.
    targetsItem.clear();
    if (!targetManager || !hangarData) return;
    for (const auto& item : targetManager->targetItem) {
        if (!item || !item->targetData || !item->targetData->NameTarget) continue;
        const std::string& name = *item->targetData->NameTarget;
        // The owned name must contain the catalogue name, not the reverse: an owned "Crate 2"
        // matches the entry "Crate".
        const bool owned = std::ranges::any_of(hangarData->targetsData, [&](const auto& ownedType) {
            return ownedType && ownedType->NameTarget && ownedType->NameTarget->find(name) != std::string::npos;
        });
        if (owned) targetsItem.push_back(item);
    }
}

void TargetSpawner::SpawnTarget() { StartCoroutine(SpawnTargetTimer()); }

Engine::Routine TargetSpawner::SpawnTargetTimer() {
    while (targetsItem.empty()) co_await Engine::NextFrame();
    // A stock other than 0 lets a target through, a negative one as well.
    while (!hangarData || hangarData->AmountTargets == 0) co_await Engine::NextFrame();
    co_await Engine::WaitSeconds(delaySpawn);
    // The list is read after the delay, so a type acquired during the wait can already be chosen.
    const int chosen = Engine::Random::Range(0, static_cast<int>(targetsItem.size()));
    const auto& item = targetsItem[static_cast<std::size_t>(chosen)];
    // Ends the run without a target; as no death can follow from it, SpawnTarget has to be called
    // again.
    if (!item->Template || !hangarContainer || !hangarContainer->TargetPoint) co_return;
    Engine::GameObject& copy = Engine::Instantiate(item->Template, *hangarContainer->TargetPoint);
    if (auto* target = copy.GetComponent<Target>()) {
        target->targetSpawner = this;
        // FindItem lists only entries that have targetData, so it is not tested here.
        target->Health = item->targetData->Health;
    }
}

void TargetDied(TargetSpawner& spawner) {
    if (const auto& hangar = spawner.hangarData) {
        ++hangar->AmountDestroyedTargets;
        // Stock is spent at death, not at placement. The floor of 0 also ends a negative stock: -1
        // becomes max(0, -2) = 0, and the next run waits for supply.
        hangar->AmountTargets = std::max(0, hangar->AmountTargets - 1);
    }
    // Comes after the stock is lowered, so the new run tests the updated number.
    spawner.SpawnTarget();
    if (spawner.hangarContainer) spawner.hangarContainer->SetTextDestroydTargets();
}

void SpawnTargetOf(TargetSpawner& spawner) { spawner.SpawnTarget(); }

void TargetSpawnerField(Engine::FieldVisitor& f, const char* name, Engine::Ref<TargetSpawner>& value) {
    f.Field(name, value);
}

ENGINE_COMPONENT(TargetSpawner);

}  // namespace Tarnbolt
