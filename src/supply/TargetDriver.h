#pragma once
// The supply truck: drives along +x, stops at each hangar's spawner and unloads targets one by one
// into the hangar's stock until the hangar is full or the truck is empty, and is removed 10 units
// past the last hangar's spawner. It never stops at the last hangar (the one for sale): that stop
// point lies 50 units past its spawner.
//
// States: driving (isWaiting false); at a hangar (isWaiting and isUnloading true) while
// UnloadingLooper runs; removed. A stop at a hangar that is not built, owns no target type, is full
// or meets an empty truck ends in the frame it began.

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace Tarnbolt {

class HangarManager;
class TargetManager;

class TargetDriver : public Engine::Component {
public:
    /// World units per second along x.
    float Speed = 0;
    /// Seconds to unload one target.
    float UnloadTimeTargets = 0;
    /// Targets still on board.
    int AmountTargets = 0;
    Engine::Ref<Tarnbolt::TargetManager> targetManager;
    Engine::Ref<Tarnbolt::HangarManager> hangarManager;
    /// Seconds spent so far on the target being unloaded.
    float timeCount = 0;
    /// Shows AmountTargets.
    Engine::Ref<Engine::Label> AmountTargetsText;
    /// Shows timeCount, from 0 to the UnloadTimeTargets the truck started with.
    Engine::Ref<Engine::Slider> UnloadTimeTargetsSlider;
    /// Floated over the truck for each target package it hands to a hangar.
    static constexpr const char* UnloadedText = "+1 package";
    /// Index in the manager's Hangars of the next stop.
    int NumHangerPoint = 0;
    bool isWaiting = false;
    bool isUnloading = false;
    /// States "Go" (driving) and "Stop" (standing at a hangar).
    Engine::Ref<Engine::Animator> animation;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Takes the managers, sets the slider's range, shows the load and plays "Go".
    void Start() override;
    void Update() override { Move(); }

    /// Removes the truck past the last hangar; otherwise, unless standing, drives towards the next
    /// stop without passing it and, on reaching it, starts UnloadingLooper.
    void Move();
    /// The load on the label, the unloading progress on the slider.
    void UpdateUI();
    /// One stop. Free room is taken once, on arrival; each target takes UnloadTimeTargets seconds of
    /// frames (a frame's excess is not carried over). Then the truck drives on to the next hangar.
    Engine::Routine UnloadingLooper();

private:
    /// Whether NumHangerPoint still names a hangar of the row: past the last one there is no stop.
    bool HasStopAhead() const;
    /// The x where the truck stops next: the spawner of Hangars[NumHangerPoint], 50 units further
    /// for the last hangar. Only while HasStopAhead().
    float GetPositionHanagar() const;
    float LastSpawnerX() const;
};

}  // namespace Tarnbolt
