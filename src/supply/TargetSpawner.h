#pragma once
// Keeps one target standing in front of a hangar's tank while the hangar has targets in stock. Each
// start of SpawnTargetTimer places one target of a type the hangar owns, chosen at random, at the
// hangar's target point: the hangar's set-up starts it once, and every target's death again.
// The spawner's x is also where the supply truck stops for this hangar.

#include "persistence/HangarData.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "supply/TargetItem.h"

#include <memory>
#include <vector>

namespace Tarnbolt {

class HangarContainer;
class TargetManager;

class TargetSpawner : public Engine::Component {
public:
    /// The hangar this spawner belongs to (set in the hangar template).
    Engine::Ref<Tarnbolt::HangarContainer> hangarContainer;
    /// Seconds from the moment stock and an owned type allow a target to its placement.
    float delaySpawn = 0;
    /// The hangar's record, taken from the hangar before the first frame.
    std::shared_ptr<Tarnbolt::HangarData> hangarData;
    /// Holds the catalogue of target types; taken through the game manager before the first frame.
    Engine::Ref<Tarnbolt::TargetManager> targetManager;
    /// The catalogue entries this hangar owns, in catalogue order; rebuilt by FindItem.
    std::vector<std::shared_ptr<Tarnbolt::TargetItem>> targetsItem;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Takes the target manager and the hangar's record, then FindItem().
    void Start() override;

    /// Lists the catalogue entries whose name is contained (ordinal, case-sensitive) in the name of
    /// one of the hangar's owned types. The target shop calls it after every acquisition.
    void FindItem();
    /// Starts SpawnTargetTimer.
    void SpawnTarget();
    /// Waits for an owned type and a stock other than 0, then delaySpawn seconds, and places one
    /// target with its catalogue type's health. The stock is not changed here.
    Engine::Routine SpawnTargetTimer();
};

}  // namespace Tarnbolt
