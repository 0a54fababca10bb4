#include "supply/TargetDriver.h"

#include "economy/RunningManagers.h"
#include "hangars/HangarContainer.h"
#include "hangars/HangarInfo.h"
#include "hangars/HangarManager.h"
#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/UIManager.h"
#include "supply/TargetManager.h"
#include "supply/TargetSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tarnbolt {
namespace {

/// The stop point of the last hangar lies this far past its spawner, so the truck never reaches it.
constexpr float kPastLastStop = 50;
/// The truck is removed this far past the last hangar's spawner.
constexpr float kPastLastRemoval = 10;

/// From `from` towards `to` by at most `step`, landing exactly on `to` rather than passing it.
float MoveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

float SpawnerX(const Engine::Ref<HangarContainer>& hangar) { return hangar->targetSpawner->Owner().Position().x; }

}  // namespace

void TargetDriver::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("AmountTargetsText", AmountTargetsText);
    f.Field("UnloadTimeTargetsSlider", UnloadTimeTargetsSlider);
    f.Field("animation", animation);
}

void TargetDriver::Start() {
    NumHangerPoint = 0;
    if (RunningGameManager()) {
        targetManager = RunningTargetManager();
        hangarManager = RunningHangarManager();
    }
    if (UnloadTimeTargetsSlider) {
        UnloadTimeTargetsSlider->SetMinValue(0);
        UnloadTimeTargetsSlider->SetMaxValue(UnloadTimeTargets);
    }
    UpdateUI();
    if (animation) animation->Play("Go");
}

float TargetDriver::LastSpawnerX() const { return SpawnerX(targetManager->Hangars.back()); }

bool TargetDriver::HasStopAhead() const {
    return NumHangerPoint >= 0 && static_cast<std::size_t>(NumHangerPoint) < targetManager->Hangars.size();
}

float TargetDriver::GetPositionHanagar() const {
    const auto& hangars = targetManager->Hangars;
    const std::size_t stop = static_cast<std::size_t>(NumHangerPoint);
    const float x = SpawnerX(hangars[stop]);
    return stop == hangars.size() - 1 ? x + kPastLastStop : x;
}

void TargetDriver::Move() {
    if (!targetManager || targetManager->Hangars.empty()) return;
    Engine::GameObject& truck = Owner();
    Engine::Vector3 position = truck.Position();
    // The removal takes effect at the end of the frame; the truck still moves in this one.
    if (position.x >= LastSpawnerX() + kPastLastRemoval) Engine::Destroy(truck);
    if (isWaiting) return;
    const float step = Speed * Engine::Time::DeltaTime();
    if (!HasStopAhead()) {
        // One long step can land on the stop past the hangar for sale, which then ends at once:
        // no stop is left, and the truck drives on until it is removed.
        position.x += step;
        truck.SetPosition(position);
        return;
    }
    const float stop = GetPositionHanagar();
    position.x = MoveTowards(position.x, stop, step);
    truck.SetPosition(position);
    if (position.x == stop) StartCoroutine(UnloadingLooper());
}

void TargetDriver::UpdateUI() {
    if (AmountTargetsText) AmountTargetsText->SetText(std::to_string(AmountTargets));
    if (UnloadTimeTargetsSlider) UnloadTimeTargetsSlider->SetValue(timeCount);
}

Engine::Routine TargetDriver::UnloadingLooper() {
    // The record stays alive while the stop lasts, whatever happens to the hangar's object.
    const std::shared_ptr<HangarData> hangar =
        targetManager->Hangars[static_cast<std::size_t>(NumHangerPoint)]->HangarData;
    if (hangar->IsBuilt && animation) animation->Play("Stop");
    timeCount = 0;
    isWaiting = true;
    isUnloading = true;
    int free = hangar->AmountSpaceTargets - hangar->AmountTargets;
    while (isUnloading && !hangar->targetsData.empty() && hangar->IsBuilt) {
        if (free <= 0) {
            isUnloading = false;
            break;
        }
        if (AmountTargets < 1) break;
        co_await Engine::EndOfFrame();
        timeCount += Engine::Time::DeltaTime();
        if (timeCount >= UnloadTimeTargets) {
            ++hangar->AmountTargets;
            --free;
            --AmountTargets;
            timeCount = 0;
            if (UIManager::instance) UIManager::instance->SpawnFloatingText(Owner(), UnloadedText);
        }
        UpdateUI();
        // The info panel, if open, shows the stock rising.
        if (hangarManager && hangarManager->hangarInfo) hangarManager->hangarInfo->UpdateUI();
    }
    isWaiting = false;
    isUnloading = false;
    ++NumHangerPoint;
    if (animation) animation->Play("Go");
}

ENGINE_COMPONENT(TargetDriver);

}  // namespace Tarnbolt
