/*
 * Drives the truck upgrade panel from a table with one row per upgrade. The constructor fills the
 * table, Start finds the manager and binds the buttons, and a click goes through Upgrate to the
 * row's Buy, which works on the shared truck record. A purchase that succeeds redraws the values
 * and hints, as does each money notification while the component is enabled.
 */
#include "supply/TargetDriverSetting.h"

#include "economy/MoneyManager.h"
#include "economy/RunningManagers.h"
#include "platform/ComponentTypes.h"
#include "platform/Culture.h"
#include "presentation/AudioManager.h"
#include "presentation/MoveCamera.h"
#include "supply/TargetManager.h"

#include <string>

namespace Tarnbolt {

namespace {

// Labels are optional: one that is not assigned is skipped.
void SetLabel(const Engine::Ref<Engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string TwoDecimals(float value) { return Engine::Culture::FixedPointText(value, 2); }

std::string BeforeAfter(const std::string& what, const std::string& before, const std::string& after) {
    return what + ": " + before + " \u2192 " + after;
}

}  // namespace

// Runs before any field is filled and before Start looks for the manager, so the rows may store
// only addresses and lambdas, not current values. Both refer to this very object, so a copy of the
// panel would carry rows that still point at the first one.
TargetDriverSetting::TargetDriverSetting() { FillRows(); }

// A further upgrade needs a value in Row, a larger rows_ array and an entry here, besides its
// button, labels and listener.
void TargetDriverSetting::FillRows() {
    using D = Tarnbolt::TargetDriverData;
    const auto priceFactor = [this] { return targetManager->NextUpgratePriceConst; };
    // The load's price grows twice as fast as the others.
    const auto loadPriceFactor = [this] { return targetManager->NextUpgratePriceConst * 2; };
    // Order inside a row: button, price and price tier members, limit test, price factor, change
    // to the record; then the hint label and its text. The empty limit test leaves speed without a
    // limit.
    rows_[SpeedRow] = {{&UpgrateSpeedButton,
                        &D::SpeedPrice,
                        &D::SpeedPriceTier,
                        {},
                        priceFactor,
                        [this](D& d) { d.Speed += targetManager->NextSpeedConst; }},
                       &SpeedHintText,
                       [this](const D& d) {
                           return BeforeAfter("faster", TwoDecimals(d.Speed),
                                              TwoDecimals(d.Speed + targetManager->NextSpeedConst));
                       }};
    // The test is strictly below, so a delay of exactly 0.5 can be shortened once more. With a
    // step of 0.1 it goes to 0.4, and only then is the row at its limit.
    rows_[DealySpawnRow] = {{&UpgrateDealySpawnButton, &D::DealySpawnPrice, &D::DealySpawnPriceTier,
                             [](const D& d) { return d.DealySpawn < MinDealySpawn; }, priceFactor,
                             [this](D& d) { d.DealySpawn -= targetManager->NextDealySpawnConst; }},
                            &DealySpawnHintText,
                            [this](const D& d) {
                                return BeforeAfter(
                                    "next truck", TwoDecimals(d.DealySpawn) + " s",
                                    TwoDecimals(d.DealySpawn - targetManager->NextDealySpawnConst) + " s");
                            }};
    // The step is a fixed single target, so only the price factor comes from the manager. There is
    // no limit on the load.
    rows_[AmountTargetsRow] = {{&UpgrateAmountTargetsButton,
                                &D::AmountTargetsPrice,
                                &D::AmountTargetsPriceTier,
                                {},
                                loadPriceFactor,
                                [](D& d) { ++d.AmountTargets; }},
                               &AmountTargetsHintText,
                               [](const D& d) {
                                   return BeforeAfter("targets a trip", std::to_string(d.AmountTargets),
                                                      std::to_string(d.AmountTargets + 1));
                               }};
    // Unlike the delay, an unload time exactly at the limit is already refused. From 0.3 with a
    // step of 0.2 one more purchase is allowed and leaves 0.1.
    rows_[UnloadTimeTargetsRow] = {
        {&UpgrateUnloadTimeTargetsButton, &D::UnloadTimeTargetsPrice, &D::UnloadTimeTargetsPriceTier,
         [](const D& d) { return d.UnloadTimeTargets <= MinUnloadTimeTargets; }, priceFactor,
         [this](D& d) { d.UnloadTimeTargets -= targetManager->NextUnloadTimeTargetsConst; }},
        &UnloadTimeTargetsHintText,
        [this](const D& d) {
            return BeforeAfter("unload", TwoDecimals(d.UnloadTimeTargets) + " s",
                               TwoDecimals(d.UnloadTimeTargets - targetManager->NextUnloadTimeTargetsConst) + " s");
        }};
}

// The strings are the names under which content fills the fields, so they must stay in step with
// it. The truck record and the manager are not listed because they are set at run time.
void TargetDriverSetting::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TargetDriverPanel", TargetDriverPanel);
    f.Field("ClosePanelButton", ClosePanelButton);
    f.Field("OpenPanel", OpenPanel);
    f.Field("UpgrateSpeedButton", UpgrateSpeedButton);
    f.Field("UpgrateDealySpawnButton", UpgrateDealySpawnButton);
    f.Field("UpgrateAmountTargetsButton", UpgrateAmountTargetsButton);
    f.Field("UpgrateUnloadTimeTargetsButton", UpgrateUnloadTimeTargetsButton);
    f.Field("UpgrateTargetDriverButton", UpgrateTargetDriverButton);
    f.Field("DealySpawnText", DealySpawnText);
    f.Field("SpeedText", SpeedText);
    f.Field("AmountTargetsText", AmountTargetsText);
    f.Field("UnloadTimeTargetsText", UnloadTimeTargetsText);
    f.Field("SpeedHintText", SpeedHintText);
    f.Field("DealySpawnHintText", DealySpawnHintText);
    f.Field("AmountTargetsHintText", AmountTargetsHintText);
    f.Field("UnloadTimeTargetsHintText", UnloadTimeTargetsHintText);
}

void TargetDriverSetting::Start() {
    // Without a running game manager targetManager is not set here; while it is empty, Upgrate
    // does nothing and UpdateUI leaves the hints alone.
    if (RunningGameManager()) targetManager = RunningTargetManager();
    if (TargetDriverPanel) TargetDriverPanel->SetActive(false);
    if (OpenPanel) OpenPanel->OnClick().AddListener(*this, [this] { OpenHangarInfoPanel(true); });
    if (ClosePanelButton) ClosePanelButton->OnClick().AddListener(*this, [this] { OpenHangarInfoPanel(false); });
    if (UpgrateSpeedButton) UpgrateSpeedButton->OnClick().AddListener(this, &TargetDriverSetting::UpgrateSpeed);
    if (UpgrateDealySpawnButton)
        UpgrateDealySpawnButton->OnClick().AddListener(this, &TargetDriverSetting::UpgrateDealySpawn);
    if (UpgrateAmountTargetsButton)
        UpgrateAmountTargetsButton->OnClick().AddListener(this, &TargetDriverSetting::UpgrateAmountTargets);
    if (UpgrateUnloadTimeTargetsButton)
        UpgrateUnloadTimeTargetsButton->OnClick().AddListener(this, &TargetDriverSetting::UpgrateUnloadTimeTargets);
}

// OnDisable must name the same object and method, or the subscription would outlast the shown
// panel.
void TargetDriverSetting::OnEnable() { MoneyManager::UpdateUI.Subscribe(this, &TargetDriverSetting::UpdateUI); }

void TargetDriverSetting::OnDisable() { MoneyManager::UpdateUI.Unsubscribe(this, &TargetDriverSetting::UpdateUI); }

void TargetDriverSetting::OpenHangarInfoPanel(bool state) {
    AudioManager::Instance->Play("Click");
    // Camera control is the inverse of the panel: opening passes false, closing passes true.
    MoveCamera::SetActiveCamera(!state);
    if (TargetDriverPanel) TargetDriverPanel->SetActive(state);
    // Needed on opening, because money notifications are not followed while the component is
    // disabled and the labels may be out of date.
    UpdateUI();
}

// Can be called before start-up is complete: until both the truck record and the money manager
// exist it leaves every label untouched.
void TargetDriverSetting::UpdateUI() {
    if (!targetDriverData || !MoneyManager::instance) return;
    const auto& d = *targetDriverData;
    SetLabel(DealySpawnText, "Delay Spawn: " + Engine::Culture::FixedPointText(d.DealySpawn, 2));
    SetLabel(SpeedText, "Speed: " + Engine::Culture::FixedPointText(d.Speed, 2));
    SetLabel(AmountTargetsText, "Amount Targets: " + std::to_string(d.AmountTargets));
    SetLabel(UnloadTimeTargetsText, "Unload Time Targets: " + Engine::Culture::FixedPointText(d.UnloadTimeTargets, 2));
    for (const TruckRow& row : rows_) {
        row.Upgrade.Show(d);
        // Change reads the manager's steps without a check of its own, so it may be called only
        // behind this test. An unload time of 0.2 shows "at its limit", while a delay of 0.5 still
        // shows its next step.
        if (targetManager) SetLabel(*row.Hint, row.Upgrade.IsAtLimit(d) ? "at its limit" : row.Change(d));
    }
}

// Buy changes the shared record in place. When it returns false, no redraw follows from here.
void TargetDriverSetting::Upgrate(Row row) {
    if (!targetDriverData || !targetManager) return;
    if (rows_[row].Upgrade.Buy(*targetDriverData)) UpdateUI();
}

// This and the next three methods fix the row, so that each button can bind a plain method without
// arguments.
void TargetDriverSetting::UpgrateSpeed() { Upgrate(SpeedRow); }

void TargetDriverSetting::UpgrateDealySpawn() { Upgrate(DealySpawnRow); }

void TargetDriverSetting::UpgrateAmountTargets() { Upgrate(AmountTargetsRow); }

void TargetDriverSetting::UpgrateUnloadTimeTargets() { Upgrate(UnloadTimeTargetsRow); }

ENGINE_COMPONENT(TargetDriverSetting);

}  // namespace Tarnbolt
