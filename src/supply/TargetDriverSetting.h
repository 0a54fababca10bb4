#pragma once
// The truck upgrade panel, opened by its own button on the main screen. It sells four upgrades of
// the truck record: speed, a shorter delay between trucks, one more target per load (its price
// grows twice as fast) and a shorter unload time. Every truck made afterwards uses the new values;
// the truck on the road keeps its own. The record is the one object shared with the TargetManager
// (which hands it over at start-up) and the save store, so every upgrade is saved.
//
// The buttons are never disabled: a purchase the wallet does not cover, or one past its limit
// (delay below 0.5 s, unload time at 0.2 s or below), is refused with "ClickFail". Limits are tested
// before the change, so the last step may go past them. At its limit an upgrade keeps its price
// caption, dimmed and marked MAX; below it, a line under the value says what the next step changes.

#include "economy/UpgradeRow.h"
#include "persistence/TargetDriverData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Tarnbolt {

class TargetManager;

class TargetDriverSetting : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> TargetDriverPanel;
    Engine::Ref<Engine::Button> ClosePanelButton;
    /// The button on the main screen that opens the panel.
    Engine::Ref<Engine::Button> OpenPanel;
    /// Captions: the upgrades' prices.
    Engine::Ref<Engine::Button> UpgrateSpeedButton;
    Engine::Ref<Engine::Button> UpgrateDealySpawnButton;
    Engine::Ref<Engine::Button> UpgrateAmountTargetsButton;
    Engine::Ref<Engine::Button> UpgrateUnloadTimeTargetsButton;
    /// Bound to nothing.
    Engine::Ref<Engine::Button> UpgrateTargetDriverButton;
    Engine::Ref<Engine::Label> DealySpawnText;
    Engine::Ref<Engine::Label> SpeedText;
    Engine::Ref<Engine::Label> AmountTargetsText;
    Engine::Ref<Engine::Label> UnloadTimeTargetsText;
    /// One line under each value: what the next step changes, as the value before and after it.
    Engine::Ref<Engine::Label> SpeedHintText;
    Engine::Ref<Engine::Label> DealySpawnHintText;
    Engine::Ref<Engine::Label> AmountTargetsHintText;
    Engine::Ref<Engine::Label> UnloadTimeTargetsHintText;
    /// The truck record, set by TargetManager::SetupData at start-up.
    std::shared_ptr<Tarnbolt::TargetDriverData> targetDriverData;
    /// Source of the steps and the price factor; taken before the first frame.
    Engine::Ref<Tarnbolt::TargetManager> targetManager;

    /// Below this delay the delay upgrade is refused.
    static constexpr float MinDealySpawn = 0.5f;
    /// At or below this unload time the unload upgrade is refused.
    static constexpr float MinUnloadTimeTargets = 0.2f;

    TargetDriverSetting();

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Takes the target manager, hides the panel, binds the open, close and upgrade buttons.
    void Start() override;
    /// Put the component on the panel object itself: it follows the money notification exactly
    /// while the panel is shown.
    void OnEnable() override;
    void OnDisable() override;

    /// Opens or closes this truck panel (the name is the one the game gives it): plays "Click",
    /// turns camera control off while open, shows or hides the panel and refreshes it.
    void OpenHangarInfoPanel(bool state);
    void UpdateUI();
    void UpgrateSpeed();
    void UpgrateDealySpawn();
    void UpgrateAmountTargets();
    void UpgrateUnloadTimeTargets();

private:
    struct TruckRow {
        UpgradeRow<Tarnbolt::TargetDriverData> Upgrade;
        const Engine::Ref<Engine::Label>* Hint = nullptr;
        /// What the step changes, before and after it: "faster: 2.50 → 3.00".
        std::function<std::string(const Tarnbolt::TargetDriverData&)> Change;
    };
    enum Row { SpeedRow, DealySpawnRow, AmountTargetsRow, UnloadTimeTargetsRow };
    /// The four upgrades, indexed by Row; they refer to this panel's fields and read its target
    /// manager when used.
    std::array<TruckRow, 4> rows_;

    void FillRows();
    /// Buys one step of the row and refreshes the panel.
    void Upgrate(Row row);
};

}  // namespace Tarnbolt
