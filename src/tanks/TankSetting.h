#pragma once
// The tank upgrade panel, one for all hangars. A hangar's upgrade button opens it for that hangar's
// tank: the tank's name and, for money per hit, reload and spread, the level, the value, the step
// the next purchase makes and the price on the upgrade's button. It sells the upgrades and offers
// the shoot boost, paid for by watching a rewarded advertisement.
//
// The panel edits the tank's shared records in place, so the next save stores every upgrade. The
// upgrade buttons stay usable whatever the wallet: a refused purchase is only heard ("ClickFail"); at
// its limit an upgrade keeps its price caption, dimmed and marked MAX.
// While shown it follows the money notification.

#include "economy/UpgradeRow.h"
#include "persistence/TankData.h"
#include "persistence/UpgrateTankData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <array>
#include <memory>

namespace Tarnbolt {

class HangarContainer;
class TankControl;
class TankManager;

class TankSetting : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> TankSettingPanel;
    Engine::Ref<Engine::Button> ClosePanelButton;
    Engine::Ref<Engine::Label> TankNameText;
    /// Captions: the upgrades' prices.
    Engine::Ref<Engine::Button> MoneyAddUpgrateButton;
    Engine::Ref<Engine::Button> ReloadGunUpgrateButton;
    Engine::Ref<Engine::Button> GunSpreadUpgrateButton;
    /// Usable exactly while a rewarded advertisement is ready (tested at each refresh).
    Engine::Ref<Engine::Button> ShootBoostButton;
    Engine::Ref<Engine::Label> MoneyAddLevelText;
    Engine::Ref<Engine::Label> MoneyAddValueText;
    Engine::Ref<Engine::Label> NextMoneyAddValueText;
    Engine::Ref<Engine::Label> ReloadGunLevelText;
    Engine::Ref<Engine::Label> ReloadGunValuelText;
    Engine::Ref<Engine::Label> NextReloadGunValueText;
    Engine::Ref<Engine::Label> GunSpreadLevelText;
    Engine::Ref<Engine::Label> GunSpreadValuelText;
    Engine::Ref<Engine::Label> NextGunSpreadValueText;
    /// The tank shown and its upgrade record: the shared records, never copies.
    std::shared_ptr<Tarnbolt::TankData> tankDataInstance;
    std::shared_ptr<Tarnbolt::UpgrateTankData> UpgrateTankData;
    /// Source of the upgrade constants; taken before the first frame.
    Engine::Ref<Tarnbolt::TankManager> tankManager;
    /// The hangar whose tank is shown; empty while closed.
    Engine::Ref<Tarnbolt::HangarContainer> hangarContainer;

    TankSetting();

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Shows and then hides the panel, binds the five buttons, takes the tank manager.
    void Start() override;
    /// Put the component on the panel object itself: it follows the money notification exactly
    /// while the panel is shown.
    void OnEnable() override;
    void OnDisable() override;

    /// Plays "Click", turns camera control off while open, shows or hides the panel and, given a
    /// hangar, shows its tank. Closing passes (false, nullptr).
    void OpenTankSettingPanel(bool state, const Engine::Ref<HangarContainer>& hc);
    void UpdateUI();
    /// Each buys one level; refused ("ClickFail", nothing changes) when the wallet does not cover
    /// the price or, for reload and spread, the value has reached its limit.
    void UpgrateMoneyAdd();
    void UpgrateReloadGun();
    void UpgrateGunSpread();
    /// The boost button: the hangar asks for a rewarded advertisement that boosts its tank, and the
    /// panel closes.
    void ShootBoost();
    /// Beside the boost button: what the boost gives, or, while the tank shown runs one, its
    /// remaining time. Other tanks change nothing.
    void ShowShootBoost(const Tarnbolt::TankControl& tank);

private:
    /// Follows the countdown of the tank shown: subscribed to its BoostTimeChanged while the panel
    /// shows it.
    void ShowShootBoostOfShownTank();
    void FollowBoostOf(const Engine::Ref<HangarContainer>& hc);
    enum Row { MoneyAddRow, ReloadGunRow, GunSpreadRow };
    /// The three upgrades, filled before the first frame; indexed by Row.
    std::array<UpgradeRow<Tarnbolt::UpgrateTankData>, 3> rows_;

    /// The rows refer to this panel's fields and read its tank manager when used.
    void FillRows();
    /// Buys one step of the row for the tank shown and refreshes the panel.
    void Upgrate(Row row);
};

// The panel reaches the hangar it shows, which stands above the tanks, through these; they are
// defined with the hangar (hangars/HangarContainer.cpp).
/// HangarContainer::TankControl: the gun of the tank standing in the hangar, empty while none.
Engine::Ref<TankControl> TankControlOf(const HangarContainer& hangar);
/// HangarContainer::ShootBoost.
void ShootBoostOf(HangarContainer& hangar);

}  // namespace Tarnbolt
