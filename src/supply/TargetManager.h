#pragma once
// The manager of target supply: the target catalogue, the hangars the truck serves (in row order),
// the truck record in use, the upgrade constants and the boost values. It runs the truck's spawn
// cycle: one truck at a time, the first as soon as the first hangar is built, each next one
// DealySpawn seconds after the previous one has gone.
//
// The truck record is one shared object: the manager's, the save store's from the first save on,
// and (once it exists) the truck upgrade panel's.

#include "persistence/TargetDriverData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "supply/TargetItem.h"
#include "supply/TruckReach.h"

#include <memory>
#include <vector>

namespace Tarnbolt {

class HangarContainer;
class TargetDriverSetting;
class TargetItemsPanel;

class TargetManager : public Engine::Component {
public:
    /// The catalogue of target types, in shop order. Editor-set.
    std::vector<std::shared_ptr<Tarnbolt::TargetItem>> targetItem;
    /// The target shop.
    Engine::Ref<Tarnbolt::TargetItemsPanel> targetItemsPanel;
    /// The truck upgrade panel; SetupData hands it the record in use.
    Engine::Ref<Tarnbolt::TargetDriverSetting> targetDriverSetting;
    /// Every hangar of the row in row order; each appends itself at its set-up. The last one is the
    /// hangar for sale.
    std::vector<Engine::Ref<Tarnbolt::HangarContainer>> Hangars;
    Engine::TemplateRef targetDriverTemplate;
    /// Where trucks are created; it lies before the first hangar's spawner along x.
    Engine::Ref<Engine::GameObject> SpawnPointTargetDriver;
    /// The truck record in use: the editor-set starting record in a new game, the stored one after
    /// SetupData on later starts.
    std::shared_ptr<Tarnbolt::TargetDriverData> targetDriverData = std::make_shared<Tarnbolt::TargetDriverData>();
    /// The steps of the truck upgrades and their price factor.
    float NextSpeedConst = 0;
    float NextUnloadTimeTargetsConst = 0;
    float NextDealySpawnConst = 0;
    float NextUpgratePriceConst = 0;
    /// The truck on the road; empty while there is none.
    Engine::Ref<Engine::GameObject> instanceTargetDriver;
    bool isTruckBoost = false;
    /// What a truck gets while the boost is on, in place of the record's values.
    float SpeedBoost = 0;
    float UnloadTimeTargetsBoost = 0;
    int AmountTargetsBoost = 0;
    float DealySpawnBoost = 0;
    /// Seconds a truck boost lasts; counted down by the reward that starts it.
    float TruckBoostTime = 0;

    void DeclareFields(Engine::FieldVisitor& f) override;

    /// Loading step 1: after a first save, takes the save store's truck record as the one in use.
    /// A stored record with a value outside what the truck upgrades reach from the starting record
    /// (Reach; older saves hold an all-zero record) gives a truck that may never arrive, never
    /// finish unloading or carry nothing; the starting record replaces it, in the store as well,
    /// with one warning that names the value. Either way the truck upgrade panel gets the record in
    /// use.
    void SetupData();
    /// Before a save: the record in use goes into the save store's slot.
    void LoadData();
    /// Loading step 2, once the hangar row stands: starts the spawn cycle.
    void SetupTargetDiver();
    /// A truck at the spawn point with the record's values, or the boost values while the boost is
    /// on. Its values are copies: upgrades reach only the next truck.
    void SpawnTargetDriver();
    /// Boost on or off. A truck on the road takes the new values at once, its load refilled.
    void TruckBoost(bool state);

    /// Waits for a built first hangar, sends a truck, waits for it to go, waits the delay between
    /// trucks, and begins again.
    Engine::Routine SpawnTimerTargetDriver();

private:
    /// What the truck upgrades reach from the record in use, which SetupData calls while it is still
    /// the starting record: this manager's steps and price factor, the money manager's last tier.
    TruckReach Reach() const;
};

}  // namespace Tarnbolt
