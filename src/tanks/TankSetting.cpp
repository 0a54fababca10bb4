/*
 * Runs the upgrade panel for the tank of one hangar at a time. OpenTankSettingPanel picks the
 * hangar and takes the tank's shared record and upgrade record; UpdateUI draws them, and each
 * upgrade button goes through Upgrate to its row in rows_, which changes the record and leads to a
 * redraw. Money notifications redraw the panel while the component is enabled, and the shown
 * tank's BoostTimeChanged refreshes only the boost text. Start must have taken the tank manager
 * before anything is drawn or sold.
 */
#include "tanks/TankSetting.h"

#include "ads/ADManager.h"
#include "combat/TankControl.h"
#include "economy/MoneyManager.h"
#include "economy/RunningManagers.h"
#include "economy/Timer.h"
#include "platform/ComponentTypes.h"
#include "platform/Culture.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonMark.h"
#include "presentation/MoveCamera.h"
#include "tanks/TankManager.h"

#include <string>

namespace Tarnbolt {

namespace {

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

// The rows read tankManager only when called, so they can be built here, before Start sets it.
TankSetting::TankSetting() { FillRows(); }

void TankSetting::Start() {
    if (TankSettingPanel) {
        TankSettingPanel->SetActive(true);
        TankSettingPanel->SetActive(false);
    }
    if (ClosePanelButton)
        ClosePanelButton->OnClick().AddListener(*this, [this] { OpenTankSettingPanel(false, nullptr); });
    if (MoneyAddUpgrateButton) MoneyAddUpgrateButton->OnClick().AddListener(this, &TankSetting::UpgrateMoneyAdd);
    if (ReloadGunUpgrateButton) ReloadGunUpgrateButton->OnClick().AddListener(this, &TankSetting::UpgrateReloadGun);
    if (GunSpreadUpgrateButton) GunSpreadUpgrateButton->OnClick().AddListener(this, &TankSetting::UpgrateGunSpread);
    if (ShootBoostButton) ShootBoostButton->OnClick().AddListener(this, &TankSetting::ShootBoost);
    if (RunningGameManager()) tankManager = RunningTankManager();
}

void TankSetting::OnEnable() { MoneyManager::UpdateUI.Subscribe(this, &TankSetting::UpdateUI); }

void TankSetting::OnDisable() { MoneyManager::UpdateUI.Unsubscribe(this, &TankSetting::UpdateUI); }

void TankSetting::OpenTankSettingPanel(bool state, const Engine::Ref<HangarContainer>& hc) {
    AudioManager::Instance->Play("Click");
    MoveCamera::SetActiveCamera(!state);
    if (TankSettingPanel) TankSettingPanel->SetActive(state);
    // Has to run before hangarContainer changes, since it unsubscribes from the hangar still
    // stored there.
    FollowBoostOf(state ? hc : Engine::Ref<HangarContainer>{});
    hangarContainer = hc;
    // Closing ends here: hangarContainer is empty by now, while the last tank's records stay
    // referenced.
    if (!hc || !TankControlOf(*hc)) return;
    tankDataInstance = TankControlOf(*hc)->TankData;
    UpgrateTankData = tankDataInstance ? tankDataInstance->UpgrateData : nullptr;
    UpdateUI();
}

void TankSetting::FillRows() {
    using U = Tarnbolt::UpgrateTankData;
    const auto priceFactor = [this] { return tankManager->NextUpgratePriceConst; };
    // The empty braces stand where the other rows have their limit test: money per hit has no
    // limit.
    rows_[MoneyAddRow] = {
        &MoneyAddUpgrateButton, &U::MoneyAddPrice, &U::MoneyAddTierPrice, {}, priceFactor, [this](U& u) {
            ++u.MoneyAddLevel;
            // At 4 per hit and a factor of 1.5 the new value is 6; it goes through
            // TierIncrementaion with its tier, and the returned money and tier are stored
            // together.
            const TieredMoney add = MoneyManager::instance->TierIncrementaion(
                u.MoneyAdd * tankManager->NextMoneyAddValueConst, u.MoneyAddTier);
            u.MoneyAdd = add.Money;
            u.MoneyAddTier = add.Tier;
        }};
    // No clamp on reload and spread: the last step may end below the floor.
    rows_[ReloadGunRow] = {&ReloadGunUpgrateButton,
                           &U::ReloadGunPrice,
                           &U::ReloadGunTierPrice,
                           [](const U& u) { return u.ReloadGun <= u.MaxValueReloadGun; },
                           priceFactor,
                           [this](U& u) {
                               // The record is present here: Upgrate requires UpgrateTankData,
                               // which OpenTankSettingPanel fills only from a present
                               // tankDataInstance.
                               tankDataInstance->IsAutoShoot = true;
                               ++u.ReloadGunLevel;
                               // With a floor of 0.5 and a step of 0.3, a reload of 0.7 can still
                               // be upgraded and ends at 0.4; the next purchase is refused.
                               u.ReloadGun -= tankManager->NextReloadGunValueConst;
                           }};
    rows_[GunSpreadRow] = {&GunSpreadUpgrateButton,
                           &U::GunSpreadPrice,
                           &U::GunSpreadTierPrice,
                           [](const U& u) { return u.GunSpread <= 1; },
                           priceFactor,
                           [this](U& u) {
                               ++u.GunSpreadLevel;
                               // The limit is a fixed 1: from 1.25 a step of 0.5 gives 0.75, and
                               // no further level is sold.
                               u.GunSpread -= tankManager->NextGunSpreadValueConst;
                           }};
}

void TankSetting::UpdateUI() {
    // Money notifications can arrive before a tank has been chosen.
    if (!tankDataInstance || !UpgrateTankData || !tankManager) return;
    const MoneyManager& money = *MoneyManager::instance;
    const auto& u = *UpgrateTankData;
    rows_[MoneyAddRow].Show(u);
    // Automatic fire comes with the first reload upgrade; the button says so until then.
    rows_[ReloadGunRow].Show(u, tankDataInstance->IsAutoShoot ? "" : "Auto-fire");
    rows_[GunSpreadRow].Show(u);
    if (ShootBoostButton) ShootBoostButton->SetInteractable(ADManager::isReady());
    // After closing, hangarContainer is empty while the tank's records are not, so it needs its
    // own test.
    if (hangarContainer && TankControlOf(*hangarContainer)) ShowShootBoost(*TankControlOf(*hangarContainer));
    SetLabel(MoneyAddLevelText, Level(u.MoneyAddLevel));
    SetLabel(MoneyAddValueText, money.ParseMoney(u.MoneyAdd, u.MoneyAddTier));
    // The label shows the gain, not the new value: 4 with a factor of 1.5 reads as 2, in the
    // present tier.
    SetLabel(NextMoneyAddValueText,
             "+" + money.ParseMoney(u.MoneyAdd * tankManager->NextMoneyAddValueConst - u.MoneyAdd, u.MoneyAddTier));
    SetLabel(ReloadGunLevelText, Level(u.ReloadGunLevel));
    SetLabel(ReloadGunValuelText, Engine::Culture::FixedPointText(u.ReloadGun, 2) + " sec.");
    SetLabel(NextReloadGunValueText,
             "-" + Engine::Culture::FixedPointText(tankManager->NextReloadGunValueConst, 2) + " sec.");
    SetLabel(GunSpreadLevelText, Level(u.GunSpreadLevel));
    SetLabel(GunSpreadValuelText, Engine::Culture::FixedPointText(u.GunSpread, 2));
    SetLabel(NextGunSpreadValueText, "-" + Engine::Culture::FixedPointText(tankManager->NextGunSpreadValueConst, 2));
    SetLabel(TankNameText, tankDataInstance->TankItemName.value_or(""));
}

void TankSetting::Upgrate(Row row) {
    if (!UpgrateTankData || !tankManager) return;
    // A refused purchase changes nothing, so the panel is redrawn only when Buy returns true.
    if (rows_[row].Buy(*UpgrateTankData)) UpdateUI();
}

void TankSetting::UpgrateMoneyAdd() { Upgrate(MoneyAddRow); }

void TankSetting::UpgrateReloadGun() { Upgrate(ReloadGunRow); }

void TankSetting::UpgrateGunSpread() { Upgrate(GunSpreadRow); }

void TankSetting::ShowShootBoost(const Tarnbolt::TankControl& tank) {
    // Callers may pass any tank; one that does not stand in the shown hangar must not overwrite
    // its text.
    if (!hangarContainer || TankControlOf(*hangarContainer).Get() != &tank) return;
    ButtonMark::SetMark(ShootBoostButton,
                        tank.BoostTimeLeft > 0
                            ? "fast fire: " + Extensoins::Timer::TimerText(tank.BoostTimeLeft) + " left"
                            : tank.ShootBoost().Offer());
}

// Drops the old subscription before adding the new one, so reopening for the same hangar leaves
// one subscription, not two.
void TankSetting::FollowBoostOf(const Engine::Ref<HangarContainer>& hc) {
    if (hangarContainer && TankControlOf(*hangarContainer))
        TankControlOf(*hangarContainer)->BoostTimeChanged.Unsubscribe(this, &TankSetting::ShowShootBoostOfShownTank);
    if (hc && TankControlOf(*hc))
        TankControlOf(*hc)->BoostTimeChanged.Subscribe(this, &TankSetting::ShowShootBoostOfShownTank);
}

// BoostTimeChanged hands over no tank, so the one shown is looked up again.
void TankSetting::ShowShootBoostOfShownTank() {
    if (hangarContainer && TankControlOf(*hangarContainer)) ShowShootBoost(*TankControlOf(*hangarContainer));
}

void TankSetting::ShootBoost() {
    // The boost is requested before closing, because closing empties hangarContainer.
    if (hangarContainer) ShootBoostOf(*hangarContainer);
    OpenTankSettingPanel(false, nullptr);
}

ENGINE_COMPONENT(TankSetting);

}  // namespace Tarnbolt
