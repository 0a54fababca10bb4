/*
 * Sells upgrades of the values in targetDriverData and shows those values with their prices. A
 * purchase starts with a click that calls one of the Upgrate methods; Buy checks the limit and the
 * wallet, takes the money and raises the price, and only then does the method change the value and
 * refresh the labels. Money notifications also lead to UpdateUI while the component is enabled.
 */
#include "supply/TargetDriverSetting.h"

#include "economy/MoneyManager.h"
#include "game/GameManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Culture.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"
#include "presentation/MoveCamera.h"
#include "supply/TargetManager.h"

#include <string>

namespace Tarnbolt {

namespace {

void SetLabel(const Engine::Ref<Engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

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
}

void TargetDriverSetting::Start() {
    if (GameManager::Instance) targetManager = GameManager::Instance->TargetManager;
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

void TargetDriverSetting::OnEnable() { MoneyManager::UpdateUI.Subscribe(this, &TargetDriverSetting::UpdateUI); }

void TargetDriverSetting::OnDisable() { MoneyManager::UpdateUI.Unsubscribe(this, &TargetDriverSetting::UpdateUI); }

void TargetDriverSetting::OpenHangarInfoPanel(bool state) {
    AudioManager::Instance->Play("Click");
    // The camera gets the opposite of the panel's state: control is off while the panel is open
    // and back on once it closes.
    MoveCamera::SetActiveCamera(!state);
    if (TargetDriverPanel) TargetDriverPanel->SetActive(state);
    UpdateUI();
}

void TargetDriverSetting::UpdateUI() {
    // A notification that arrives before the record or the MoneyManager is there leaves the labels
    // as they are.
    if (!targetDriverData || !MoneyManager::instance) return;
    const MoneyManager& money = *MoneyManager::instance;
    const auto& d = *targetDriverData;
    SetLabel(DealySpawnText, "Delay Spawn: " + Engine::Culture::FixedPointText(d.DealySpawn, 2));
    SetLabel(SpeedText, "Speed: " + Engine::Culture::FixedPointText(d.Speed, 2));
    SetLabel(AmountTargetsText, "Amount Targets: " + std::to_string(d.AmountTargets));
    SetLabel(UnloadTimeTargetsText, "Unload Time Targets: " + Engine::Culture::FixedPointText(d.UnloadTimeTargets, 2));
    ButtonText::SetCaption(UpgrateSpeedButton, money.ParseMoney(d.SpeedPrice, d.SpeedPriceTier));
    ButtonText::SetCaption(UpgrateDealySpawnButton, money.ParseMoney(d.DealySpawnPrice, d.DealySpawnPriceTier));
    ButtonText::SetCaption(UpgrateAmountTargetsButton,
                           money.ParseMoney(d.AmountTargetsPrice, d.AmountTargetsPriceTier));
    ButtonText::SetCaption(UpgrateUnloadTimeTargetsButton,
                           money.ParseMoney(d.UnloadTimeTargetsPrice, d.UnloadTimeTargetsPriceTier));
}

// The price and tier are references into the caller's record, so a successful purchase leaves the
// next price there. On refusal nothing is charged or raised, and the caller must not apply its
// step. A reached limit refuses before the wallet is asked.
bool TargetDriverSetting::Buy(bool atLimit, float& price, std::int32_t& tier, float factor) {
    if (atLimit || !MoneyManager::CheckMoney(price, tier)) {
        AudioManager::Instance->Play("ClickFail");
        return false;
    }
    AudioManager::Instance->Play("UpClick");
    // Raises the money notification: the labels refresh once with the old price.
    MoneyManager::instance->Sub(price, tier);
    // The charge has to come first, as it uses the price replaced here. With a price of 100 and a
    // factor of 1.5, 100 is paid and 150 goes into the tier conversion, whose amount and tier must
    // be stored together.
    const TieredMoney raised = MoneyManager::instance->TierIncrementaion(price * factor, tier);
    price = raised.Money;
    tier = raised.Tier;
    return true;
}

void TargetDriverSetting::UpgrateSpeed() {
    if (!targetDriverData || !targetManager) return;
    auto& d = *targetDriverData;
    if (!Buy(false, d.SpeedPrice, d.SpeedPriceTier, targetManager->NextUpgratePriceConst)) return;
    d.Speed += targetManager->NextSpeedConst;
    // The notification inside Buy ran before the new price and speed were in place, so the labels
    // need this second refresh.
    UpdateUI();
}

void TargetDriverSetting::UpgrateDealySpawn() {
    if (!targetDriverData || !targetManager) return;
    auto& d = *targetDriverData;
    // The delay is tested before the step: with a minimum of 1 and a step of 0.2, a delay of 1 can
    // still be bought down to 0.8, and the next purchase is refused.
    if (!Buy(d.DealySpawn < MinDealySpawn, d.DealySpawnPrice, d.DealySpawnPriceTier,
             targetManager->NextUpgratePriceConst))
        return;
    d.DealySpawn -= targetManager->NextDealySpawnConst;
    UpdateUI();
}

void TargetDriverSetting::UpgrateAmountTargets() {
    if (!targetDriverData || !targetManager) return;
    auto& d = *targetDriverData;
    // The factor is doubled for this upgrade: with a constant of 1.5, a price of 100 becomes 300,
    // where the other upgrades would reach 150.
    if (!Buy(false, d.AmountTargetsPrice, d.AmountTargetsPriceTier, targetManager->NextUpgratePriceConst * 2)) return;
    ++d.AmountTargets;
    UpdateUI();
}

void TargetDriverSetting::UpgrateUnloadTimeTargets() {
    if (!targetDriverData || !targetManager) return;
    auto& d = *targetDriverData;
    // A time equal to the minimum is already refused here; one just above it still gets a full
    // step.
    if (!Buy(d.UnloadTimeTargets <= MinUnloadTimeTargets, d.UnloadTimeTargetsPrice, d.UnloadTimeTargetsPriceTier,
             targetManager->NextUpgratePriceConst))
        return;
    d.UnloadTimeTargets -= targetManager->NextUnloadTimeTargetsConst;
    UpdateUI();
}

ENGINE_COMPONENT(TargetDriverSetting);

}  // namespace Tarnbolt
