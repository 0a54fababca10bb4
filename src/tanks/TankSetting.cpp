/*
 * Opening the panel for a hangar takes hold of its tank's record and upgrade record, and the
 * refresh and the three purchases then work on those pointers. A purchase calls Pay first and,
 * once the money is taken, raises the level, changes the value, raises the price and redraws.
 * Money amounts are a number with a tier, so each product goes through TierIncrementaion and both
 * halves are stored together. Start has to run before anything can be shown or sold, since it
 * fetches the tank manager that holds the constants.
 */
#include "tanks/TankSetting.h"

#include "ads/ADManager.h"
#include "combat/TankControl.h"
#include "economy/MoneyManager.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "platform/ComponentTypes.h"
#include "platform/Culture.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"
#include "presentation/MoveCamera.h"
#include "tanks/TankManager.h"

#include <string>

namespace Tarnbolt {

namespace {

// Passes over a label that is not set, so the refresh can run on a panel that lacks some of the
// texts.
void SetLabel(const Engine::Ref<Engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string Level(std::int32_t level) { return "Level " + std::to_string(level); }

}  // namespace

void TankSetting::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankSettingPanel", TankSettingPanel);
    f.Field("ClosePanelButton", ClosePanelButton);
    f.Field("TankNameText", TankNameText);
    f.Field("MoneyAddUpgrateButton", MoneyAddUpgrateButton);
    f.Field("ReloadGunUpgrateButton", ReloadGunUpgrateButton);
    f.Field("GunSpreadUpgrateButton", GunSpreadUpgrateButton);
    f.Field("ShootBoostButton", ShootBoostButton);
    f.Field("MoneyAddLevelText", MoneyAddLevelText);
    f.Field("MoneyAddValueText", MoneyAddValueText);
    f.Field("NextMoneyAddValueText", NextMoneyAddValueText);
    f.Field("ReloadGunLevelText", ReloadGunLevelText);
    f.Field("ReloadGunValuelText", ReloadGunValuelText);
    f.Field("NextReloadGunValueText", NextReloadGunValueText);
    f.Field("GunSpreadLevelText", GunSpreadLevelText);
    f.Field("GunSpreadValuelText", GunSpreadValuelText);
    f.Field("NextGunSpreadValueText", NextGunSpreadValueText);
}

void TankSetting::Start() {
    if (TankSettingPanel) {
        // Whatever state the scene gave the panel, it ends up hidden.
        TankSettingPanel->SetActive(true);
        TankSettingPanel->SetActive(false);
    }
    if (ClosePanelButton)
        ClosePanelButton->OnClick().AddListener(*this, [this] { OpenTankSettingPanel(false, nullptr); });
    if (MoneyAddUpgrateButton) MoneyAddUpgrateButton->OnClick().AddListener(this, &TankSetting::UpgrateMoneyAdd);
    if (ReloadGunUpgrateButton) ReloadGunUpgrateButton->OnClick().AddListener(this, &TankSetting::UpgrateReloadGun);
    if (GunSpreadUpgrateButton) GunSpreadUpgrateButton->OnClick().AddListener(this, &TankSetting::UpgrateGunSpread);
    if (ShootBoostButton) ShootBoostButton->OnClick().AddListener(this, &TankSetting::ShootBoost);
    if (GameManager::Instance) tankManager = GameManager::Instance->TankManager;
}

void TankSetting::OnEnable() { MoneyManager::UpdateUI.Subscribe(this, &TankSetting::UpdateUI); }

void TankSetting::OnDisable() { MoneyManager::UpdateUI.Unsubscribe(this, &TankSetting::UpdateUI); }

void TankSetting::OpenTankSettingPanel(bool state, HangarContainer* hc) {
    AudioManager::Instance->Play("Click");
    MoveCamera::SetActiveCamera(!state);
    if (TankSettingPanel) TankSettingPanel->SetActive(state);
    hangarContainer = hc;
    // Closing leaves here: hangarContainer is already empty, while the two record pointers keep
    // the last tank shown until the next opening replaces them.
    if (!hc || !hc->TankControl) return;
    tankDataInstance = hc->TankControl->TankData;
    UpgrateTankData = tankDataInstance ? tankDataInstance->UpgrateData : nullptr;
    UpdateUI();
}

void TankSetting::UpdateUI() {
    if (!tankDataInstance || !UpgrateTankData || !tankManager) return;
    const MoneyManager& money = *MoneyManager::instance;
    const auto& u = *UpgrateTankData;
    ButtonText::SetCaption(MoneyAddUpgrateButton, money.ParseMoney(u.MoneyAddPrice, u.MoneyAddTierPrice));
    ButtonText::SetCaption(ReloadGunUpgrateButton, money.ParseMoney(u.ReloadGunPrice, u.ReloadGunTierPrice));
    ButtonText::SetCaption(GunSpreadUpgrateButton, money.ParseMoney(u.GunSpreadPrice, u.GunSpreadTierPrice));
    if (ShootBoostButton) ShootBoostButton->SetInteractable(ADManager::isReady());
    SetLabel(MoneyAddLevelText, Level(u.MoneyAddLevel));
    SetLabel(MoneyAddValueText, money.ParseMoney(u.MoneyAdd, u.MoneyAddTier));
    // The gain is given in the tier of the current value: 50 with a factor of 1.5 makes 50 × 1.5 −
    // 50, so 25 is formatted.
    SetLabel(NextMoneyAddValueText,
             "+" + money.ParseMoney(u.MoneyAdd * tankManager->NextMoneyAddValueConst - u.MoneyAdd, u.MoneyAddTier));
    SetLabel(ReloadGunLevelText, Level(u.ReloadGunLevel));
    SetLabel(ReloadGunValuelText, Engine::Culture::FixedPointText(u.ReloadGun, 2) + " sec.");
    // Reload time falls by a fixed amount, so the step shown is the constant itself, whatever the
    // level.
    SetLabel(NextReloadGunValueText,
             "-" + Engine::Culture::FixedPointText(tankManager->NextReloadGunValueConst, 2) + " sec.");
    SetLabel(GunSpreadLevelText, Level(u.GunSpreadLevel));
    SetLabel(GunSpreadValuelText, Engine::Culture::FixedPointText(u.GunSpread, 2));
    SetLabel(NextGunSpreadValueText, "-" + Engine::Culture::FixedPointText(tankManager->NextGunSpreadValueConst, 2));
    SetLabel(TankNameText, tankDataInstance->TankItemName.value_or(""));
}

// The limit is tested first, so a value at its limit is refused even when the wallet could pay. On
// true the money is already gone, so the caller has to apply the upgrade without any further
// condition.
bool TankSetting::Pay(bool atLimit, float price, std::int32_t tier) {
    if (atLimit || !MoneyManager::CheckMoney(price, tier)) {
        AudioManager::Instance->Play("ClickFail");
        return false;
    }
    AudioManager::Instance->Play("UpClick");
    MoneyManager::instance->Sub(price, tier);
    return true;
}

// Overwrites both arguments, because normalising the product may change the tier as well as the
// number. A price of 200 at tier 0 with a factor of 1.5 hands 300 and tier 0 to TierIncrementaion.
void TankSetting::RaisePrice(float& price, std::int32_t& tier) const {
    const TieredMoney raised =
        MoneyManager::instance->TierIncrementaion(price * tankManager->NextUpgratePriceConst, tier);
    price = raised.Money;
    tier = raised.Tier;
}

void TankSetting::UpgrateMoneyAdd() {
    if (!UpgrateTankData || !tankManager) return;
    auto& u = *UpgrateTankData;
    // Money per hit has no limit, hence the false. The price charged is the current one;
    // RaisePrice below sets the price of the next level.
    if (!Pay(false, u.MoneyAddPrice, u.MoneyAddTierPrice)) return;
    ++u.MoneyAddLevel;
    const TieredMoney add =
        MoneyManager::instance->TierIncrementaion(u.MoneyAdd * tankManager->NextMoneyAddValueConst, u.MoneyAddTier);
    u.MoneyAdd = add.Money;
    u.MoneyAddTier = add.Tier;
    RaisePrice(u.MoneyAddPrice, u.MoneyAddTierPrice);
    UpdateUI();
}

void TankSetting::UpgrateReloadGun() {
    if (!UpgrateTankData || !tankManager) return;
    auto& u = *UpgrateTankData;
    // Tests the value before the step: with a limit of 1 and a step of 0.4, a reload time of 1.2
    // can still be upgraded and becomes 0.8, and the next attempt is refused.
    if (!Pay(u.ReloadGun <= u.MaxValueReloadGun, u.ReloadGunPrice, u.ReloadGunTierPrice)) return;
    // The first paid reload upgrade turns this on in the tank's record; later ones leave it as it
    // is. The pointer needs no test of its own, since OpenTankSettingPanel sets UpgrateTankData
    // only from a record that exists.
    tankDataInstance->IsAutoShoot = true;
    ++u.ReloadGunLevel;
    // No clamp: the last step may end below the floor.
    u.ReloadGun -= tankManager->NextReloadGunValueConst;
    RaisePrice(u.ReloadGunPrice, u.ReloadGunTierPrice);
    UpdateUI();
}

void TankSetting::UpgrateGunSpread() {
    if (!UpgrateTankData || !tankManager) return;
    auto& u = *UpgrateTankData;
    // The limit is the fixed number 1 here, where reload reads its limit from the record. A spread
    // of 1.1 still passes, and a step of 0.3 then leaves 0.8.
    if (!Pay(u.GunSpread <= 1, u.GunSpreadPrice, u.GunSpreadTierPrice)) return;
    ++u.GunSpreadLevel;
    u.GunSpread -= tankManager->NextGunSpreadValueConst;
    RaisePrice(u.GunSpreadPrice, u.GunSpreadTierPrice);
    UpdateUI();
}

void TankSetting::ShootBoost() {
    // Has to come before the closing call, which empties hangarContainer.
    if (hangarContainer) hangarContainer->ShootBoost();
    OpenTankSettingPanel(false, nullptr);
}

ENGINE_COMPONENT(TankSetting);

}  // namespace Tarnbolt
