#pragma once
// One hangar of the row: the component on the root of every copy of the hangar template. It binds
// the hangar's record to what the player sees: which buttons and views are shown, the price on the
// buy button, its tank, the tank-name and destroyed-target labels, the decorations of its level. It
// carries out the purchase of the hangar and of its tank, restores a saved tank, starts the hangar's
// target spawner and asks for the advertisement that boosts its tank.
//
// A hangar moves one way through its states: for sale, under construction (bought), built and
// empty, built with a tank. The record is shared with the HangarManager's list and the save store,
// and its tank record with the TankManager's list and the tank's control, so every change is saved.

#include "persistence/HangarData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace Tarnbolt {

class BarReload;
class BuildHangar;
class GameManager;
class HangarManager;
class PreviewTank;
class ShootArea;
class TankControl;
class TankManager;
class TargetManager;
class TargetSpawner;

class HangarContainer : public Engine::Component {
public:
    /// Parent and position of the hangar's tank.
    Engine::Ref<Engine::GameObject> TankPoint;
    /// Where targets are placed in front of the tank.
    Engine::Ref<Engine::GameObject> TargetPoint;
    Engine::Ref<Engine::Label> NameTankText;
    Engine::Ref<Engine::Label> AmountDestroyedTargetsText;
    /// Over the hangar: the remaining time of its tank's shoot boost, shown while one runs.
    Engine::Ref<Engine::Label> BoostTimeText;
    /// The hangar's visible body.
    Engine::Ref<Engine::GameObject> HangarMeshRenderer;
    /// Touch area that makes the hangar's tank fire; shown while a tank is bought or previewed.
    Engine::Ref<Tarnbolt::ShootArea> ShootArea;
    Engine::Ref<Tarnbolt::PreviewTank> previewTank;
    /// Keeps a target standing at TargetPoint while the hangar has stock.
    Engine::Ref<Tarnbolt::TargetSpawner> targetSpawner;
    /// Handed to every tank placed in this hangar.
    Engine::Ref<Tarnbolt::BarReload> barReload;
    /// Its object is the construction view.
    Engine::Ref<Tarnbolt::BuildHangar> buildHangar;
    Engine::Ref<Engine::Button> BuyHangarButton;
    Engine::Ref<Engine::Button> PreviewTankButton;
    Engine::Ref<Engine::Button> ShowTargetsButton;
    Engine::Ref<Engine::Button> UpgrateTankButton;
    Engine::Ref<Engine::Button> HangarInfoButton;
    /// One per hangar level, in level order; a hangar at level L shows the first L.
    std::vector<Engine::Ref<Engine::GameObject>> Decorations;
    /// Set by Setup.
    std::shared_ptr<Tarnbolt::HangarData> HangarData;
    Engine::Ref<Tarnbolt::GameManager> gameManager;
    Engine::Ref<Tarnbolt::HangarManager> hangarManager;
    Engine::Ref<Tarnbolt::TankManager> tankManager;
    Engine::Ref<Tarnbolt::TargetManager> targetManager;
    /// The placed tank's control: set when a saved tank is restored or a tank is bought.
    Engine::Ref<Tarnbolt::TankControl> TankControl;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Takes the game manager and, through it, the managers.
    void Awake() override;
    /// Binds the buy, Targets, upgrade-tank and info buttons, follows the money notification while
    /// for sale, shows the decorations of the level.
    void Start() override;

    /// Binds the record and brings the hangar to its state: called right after the copy is made,
    /// before its first frame. A bought, unbuilt hangar resumes its construction; a bought tank
    /// stands in its hangar again.
    void Setup(std::shared_ptr<Tarnbolt::HangarData> hangarData);
    /// Places the record's tank from its catalogue entry, with the saved record itself (not a
    /// copy). A tank whose name is in no catalogue entry is not placed; its record stays as it is.
    void SpawnTank();
    /// Starts the spawner's routine, which places the hangar's first target once it may.
    void SpawnTarget();
    /// Shows and hides the buttons and views that the record's state asks for.
    void UpdateComponents();
    /// Shows the price on the buy button of a hangar for sale.
    void UpdateUI();
    void SetTextTankName(const std::string& v);
    void SetTextDestroydTargets();
    /// The buy button: pays the price, appends the next hangar for sale and starts the construction.
    void BuyHangar();
    /// The Targets button: opens the target shop for this hangar.
    void ShowTargets();
    /// The preview button: opens the tank preview panel.
    void PreviewTank();
    /// The preview panel's buy button: pays the previewed tank's price, gives its record an Id, its
    /// upgrade prices and its money per hit, and keeps the previewed copy as this hangar's tank.
    void BuyTank();
    /// Asks for a rewarded advertisement; watched to the end, it boosts this hangar's tank
    /// (TankControl::StartBoostTimer). Whether one is ready is not asked here.
    void ShootBoost();

private:
    static void Show(const Engine::Ref<Engine::Button>& button, bool shown);
    /// Follows the money notification from Start on while the hangar is for sale: a bought hangar's
    /// caption no longer changes, and a long row of them would otherwise be called on every payment.
    void FollowWallet();

    bool started_ = false;
    bool followsWallet_ = false;
};

// The hangar reaches the truck's manager, its target shop and the hangar's target spawner, which
// stand above the hangars, through these; they are defined with them (supply/TargetManager.cpp,
// supply/TargetSpawner.cpp).
/// Puts the hangar on the truck's round (TargetManager::Hangars).
void JoinTruckRound(TargetManager& manager, HangarContainer& hangar);
/// Opens the manager's target shop for the hangar, when the manager has one.
void OpenTargetShop(TargetManager& manager, HangarContainer& hangar);
/// TargetSpawner::SpawnTarget.
void SpawnTargetOf(TargetSpawner& spawner);
/// FieldVisitor::Field for a reference to a target spawner.
void TargetSpawnerField(Engine::FieldVisitor& f, const char* name, Engine::Ref<TargetSpawner>& value);

}  // namespace Tarnbolt
