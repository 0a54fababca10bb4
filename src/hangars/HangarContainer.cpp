/*
 * Drives one hangar from its shared record. Setup binds the record before the first frame and
 * Start adds the listeners, after which a change of state means editing the record and then
 * calling UpdateComponents, which redraws from it. Purchases test the money, pay, change the
 * record and refresh the views, in that order. The placed tank's control holds the same tank
 * record as the hangar, and UpdateComponents reads the tank's name through that control. The free
 * functions near the end need only a declaration of the class from their callers.
 */
#include "hangars/HangarContainer.h"

#include "ads/RewardedRequest.h"
#include "combat/BarReload.h"
#include "combat/ShootArea.h"
#include "combat/TankControl.h"
#include "economy/MoneyManager.h"
#include "economy/RunningManagers.h"
#include "hangars/BuildHangar.h"
#include "hangars/HangarInfo.h"
#include "hangars/HangarManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/ClickActions.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonFeedback.h"
#include "presentation/ButtonText.h"
#include "tanks/PreviewTank.h"
#include "tanks/TankItem.h"
#include "tanks/TankManager.h"
#include "tanks/TankSetting.h"

#include <utility>

namespace Tarnbolt {

void HangarContainer::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankPoint", TankPoint);
    f.Field("TargetPoint", TargetPoint);
    f.Field("NameTankText", NameTankText);
    f.Field("AmountDestroyedTargetsText", AmountDestroyedTargetsText);
    f.Field("BoostTimeText", BoostTimeText);
    f.Field("HangarMeshRenderer", HangarMeshRenderer);
    f.Field("ShootArea", ShootArea);
    f.Field("previewTank", previewTank);
    TargetSpawnerField(f, "targetSpawner", targetSpawner);
    f.Field("barReload", barReload);
    f.Field("buildHangar", buildHangar);
    f.Field("BuyHangarButton", BuyHangarButton);
    f.Field("PreviewTankButton", PreviewTankButton);
    f.Field("ShowTargetsButton", ShowTargetsButton);
    f.Field("UpgrateTankButton", UpgrateTankButton);
    f.Field("HangarInfoButton", HangarInfoButton);
    f.Field("Decorations", Decorations);
}

// Without a running game manager all these references stay empty. The Targets and upgrade buttons
// then do nothing and the hangar joins no truck round; buying a hangar and placing a tank need the
// managers present.
void HangarContainer::Awake() {
    gameManager = RunningGameManager();
    if (!gameManager) return;
    hangarManager = RunningHangarManager();
    tankManager = RunningTankManager();
    targetManager = RunningTargetManager();
}

void HangarContainer::Start() {
    if (BuyHangarButton) BuyHangarButton->OnClick().AddListener(this, &HangarContainer::BuyHangar);
    if (ShowTargetsButton) ShowTargetsButton->OnClick().AddListener(this, &HangarContainer::ShowTargets);
    if (UpgrateTankButton)
        UpgrateTankButton->OnClick().AddListener(*this, [this] {
            if (tankManager && tankManager->tankSetting) tankManager->tankSetting->OpenTankSettingPanel(true, this);
        });
    if (HangarInfoButton)
        HangarInfoButton->OnClick().AddListener(*this, [this] {
            if (hangarManager && hangarManager->hangarInfo) hangarManager->hangarInfo->OpenHangarInfoPanel(true, this);
        });
    // Must be set before the call below, since FollowWallet does nothing until then. Setup runs
    // before the first frame, so its own call has no effect and the subscription is made here.
    started_ = true;
    FollowWallet();
    const int level = HangarData ? HangarData->Level : 0;
    int shown = 0;
    // At level 2 this shows entries 0 and 1. An empty entry still counts, so the later ones keep
    // their level, and a level beyond the list shows the whole list.
    for (auto& decoration : Decorations) {
        if (shown >= level) break;
        if (decoration) decoration->SetActive(true);
        ++shown;
    }
}

void HangarContainer::Setup(std::shared_ptr<Tarnbolt::HangarData> hangarData) {
    HangarData = std::move(hangarData);
    // The first pass shows the construction view before its countdown starts, because the
    // countdown is a routine of that view and needs it shown. The tank part waits for the second
    // pass, as no tank is placed yet.
    UpdateComponents();
    // Every hangar joins the truck's round, whatever its state; the truck skips the ones it cannot
    // serve.
    if (targetManager) JoinTruckRound(*targetManager, *this);
    Engine::Log::Info("Add Hangar " + HangarData->TankId.value_or(""));
    if (HangarData->IsBought && !HangarData->IsBuilt) {
        Engine::Log::Info("Start build time");
        // The time away comes off first, so that the countdown starts from the reduced time.
        buildHangar->SubRemainTime();
        buildHangar->StartBuildTimer();
    }
    if (const auto& tank = HangarData->TankData) {
        // Has to precede the second UpdateComponents, which leaves the tank's views alone while
        // TankControl is empty.
        if (tank->IsBought) SpawnTank();
        Engine::Log::Info("Tank ID: " + tank->Id.value_or("") + "| Tank item name: " + tank->TankItemName.value_or("") +
                          "| is bought? " + (tank->IsBought ? "True" : "False"));
    }
    // Records made by the game always have a target list; an empty one is a list too.
    SpawnTarget();
    UpdateComponents();
    UpdateUI();
    FollowWallet();
}

// Works in two stages: the buttons and the construction view follow IsBought and IsBuilt, then the
// tank's views are set only for a built hangar with a placed tank. Calling it again with the same
// record gives the same result.
void HangarContainer::UpdateComponents() {
    const auto& record = *HangarData;
    Show(BuyHangarButton, !record.IsBought);
    Show(PreviewTankButton, record.IsBuilt);
    Show(ShowTargetsButton, record.IsBuilt);
    Show(HangarInfoButton, record.IsBuilt);
    if (buildHangar) buildHangar->Owner().SetActive(record.IsBought && !record.IsBuilt);
    if (!record.TankData || !record.IsBuilt || !TankControl) return;
    const bool hasTank = record.TankData->IsBought;
    if (ShootArea) ShootArea->Owner().SetActive(hasTank);
    if (NameTankText) NameTankText->Owner().SetActive(hasTank);
    SetTextTankName(hasTank ? TankControl->TankData->TankName.value_or("") : "");
    SetTextDestroydTargets();
    // Overrides the value given above: a hangar with a bought tank offers the upgrade instead of
    // the preview. A built hangar without a placed tank returned earlier and keeps its preview
    // button.
    Show(PreviewTankButton, !hasTank);
    Show(UpgrateTankButton, hasTank);
}

void HangarContainer::SpawnTank() {
    const std::shared_ptr<Tarnbolt::TankItem> item = tankManager->FindTankItem(HangarData->TankData);
    // TankControl then stays empty, so UpdateComponents stops before the tank's views.
    if (!item) return;
    Engine::GameObject& copy = Engine::Instantiate(item->TankTemplate, *TankPoint);
    TankControl = copy.GetComponent<Tarnbolt::TankControl>();
    if (!TankControl) return;
    TankControl->TankData = HangarData->TankData;
    TankControl->barReload = barReload;
    TankControl->BoostTimeText = BoostTimeText;
    if (ShootArea) ShootArea->TankControl = TankControl;
    tankManager->Setup(TankControl.Get());
}

void HangarContainer::SpawnTarget() {
    if (targetSpawner) SpawnTargetOf(*targetSpawner);
}

// Also the listener of the money notification, so the button's look follows the balance. The test
// for a record is needed because FollowWallet counts a hangar without one as for sale.
void HangarContainer::UpdateUI() {
    if (!HangarData || HangarData->IsBought || !BuyHangarButton) return;
    ButtonText::SetCaption(BuyHangarButton,
                           MoneyManager::instance->ParseMoney(HangarData->Price, HangarData->PriceTier));
    ButtonFeedback::ShowAffordable(BuyHangarButton, MoneyManager::CheckMoney(HangarData->Price, HangarData->PriceTier));
}

void HangarContainer::SetTextTankName(const std::string& v) {
    if (NameTankText) NameTankText->SetText(v);
}

void HangarContainer::SetTextDestroydTargets() {
    if (AmountDestroyedTargetsText && HangarData)
        AmountDestroyedTargetsText->SetText(std::to_string(HangarData->AmountDestroyedTargets));
}

void HangarContainer::BuyHangar() {
    if (!MoneyManager::CheckMoney(HangarData->Price, HangarData->PriceTier)) {
        AudioManager::Instance->Play("ClickFail");
        ButtonFeedback::Refused(BuyHangarButton);
        return;
    }
    AudioManager::Instance->Play("Click");
    MoneyManager::instance->Sub(HangarData->Price, HangarData->PriceTier);
    // FollowWallet and UpdateComponents both read this flag, so it is set before them: the first
    // ends the subscription, the second replaces the buy button with the construction view.
    HangarData->IsBought = true;
    FollowWallet();
    hangarManager->SpawnHangar();
    UpdateComponents();
    // The countdown runs on the construction view, which UpdateComponents has just shown.
    buildHangar->StartBuildTimer();
}

void HangarContainer::ShowTargets() {
    if (targetManager) OpenTargetShop(*targetManager, *this);
}

void HangarContainer::PreviewTank() {
    AudioManager::Instance->Play("Click");
    UpdateUI();
    previewTank->OpenPanel();
}

void HangarContainer::BuyTank() {
    AudioManager::Instance->Play("Click");
    const std::shared_ptr<Tarnbolt::TankData> record = previewTank->tankData;
    // No record: nothing in the catalogue is for sale.
    if (!record || !MoneyManager::CheckMoney(record->Price, record->PriceTier)) return;
    MoneyManager::instance->Sub(record->Price, record->PriceTier);
    // Gives the record its Id, which SetTankData then copies into TankId. In the reverse order the
    // hangar would keep the Id from before the purchase.
    record->BuyTank();
    HangarData->SetTankData(record);
    // The previewed copy stays as the hangar's tank.
    TankControl =
        previewTank->TankInstance ? previewTank->TankInstance->GetComponent<Tarnbolt::TankControl>() : nullptr;
    if (TankControl) {
        // UpdateComponents reads the tank's name through this reference, so it is set before the
        // refresh below.
        TankControl->TankData = HangarData->TankData;
        TankControl->BoostTimeText = BoostTimeText;
    }
    tankManager->Setup(TankControl.Get());
    UpdateComponents();
    previewTank->ClosePanel();
}

void HangarContainer::ShootBoost() { AskForReward(TankControl.Get(), &Tarnbolt::TankControl::StartBoostTimer); }

void HangarContainer::FollowWallet() {
    const bool forSale = !HangarData || !HangarData->IsBought;
    // Acts only on a change, so repeated calls never subscribe twice. A hangar for sale subscribes
    // once (true against false); after the purchase the values differ again and it unsubscribes.
    // One restored as bought compares false with false and never subscribes.
    if (!started_ || forSale == followsWallet_) return;
    if (forSale)
        MoneyManager::UpdateUI.Subscribe(this, &HangarContainer::UpdateUI);
    else
        MoneyManager::UpdateUI.Unsubscribe(this, &HangarContainer::UpdateUI);
    followsWallet_ = forSale;
}

void HangarContainer::Show(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->Owner().SetActive(shown);
}

PreviewPlace PreviewPlaceOf(const HangarContainer& hangar) {
    // The values are matched to the members of PreviewPlace by position, so the order here must
    // follow its declaration.
    return {hangar.PreviewTankButton, hangar.ShootArea, hangar.NameTankText,
            hangar.TankPoint,         hangar.barReload, hangar.HangarData};
}

void SetTankNameOf(HangarContainer& hangar, const std::string& name) { hangar.SetTextTankName(name); }

void HangarContainerField(Engine::FieldVisitor& f, const char* name, Engine::Ref<HangarContainer>& value) {
    f.Field(name, value);
}

Engine::Ref<TankControl> TankControlOf(const HangarContainer& hangar) { return hangar.TankControl; }

void ShootBoostOf(HangarContainer& hangar) { hangar.ShootBoost(); }

ENGINE_COMPONENT(HangarContainer);
ENGINE_CLICK_ACTION(HangarContainer, PreviewTank);
ENGINE_CLICK_ACTION(HangarContainer, BuyTank);

}  // namespace Tarnbolt
