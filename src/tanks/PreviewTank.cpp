/*
 * Lets the player browse the tanks for sale at one hangar, with a live copy standing at its
 * TankPoint. OpenPanel starts at the first entry; ChangeTank fills a fresh record from the
 * catalogue, prices it from the hangar and hands that same record to SpawnTank, so the panel and
 * the copy's gun work on one object. FollowWallet ties the buy button to money changes during a
 * preview. ClosePanel either leaves a bought tank standing or removes the copy and its record.
 * Awake must have found the tank manager before the panel opens.
 */
#include "tanks/PreviewTank.h"

#include "combat/BarReload.h"
#include "combat/ShootArea.h"
#include "combat/TankControl.h"
#include "economy/MoneyManager.h"
#include "economy/RunningManagers.h"
#include "platform/ComponentTypes.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/ClickActions.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"
#include "presentation/GiveWay.h"
#include "tanks/TankItem.h"
#include "tanks/TankManager.h"

namespace Tarnbolt {

Engine::PerGame<Engine::Ref<PreviewTank>> PreviewTank::Shown;
namespace {

void Show(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
Engine::GameObject* ObjectOf(const Engine::Ref<T>& component) {
    return component ? &component->Owner() : nullptr;
}

}  // namespace

void PreviewTank::DeclareFields(Engine::FieldVisitor& f) {
    HangarContainerField(f, "hangarContainer", hangarContainer);
    f.Field("PreviewTankPanel", PreviewTankPanel);
    f.Field("buttonRight", buttonRight);
    f.Field("buttonLeft", buttonLeft);
    f.Field("BuyTankButton", BuyTankButton);
}

void PreviewTank::Awake() {
    gameManager = RunningGameManager();
    if (gameManager) tankManager = RunningTankManager();
}

void PreviewTank::OnEnable() { FollowWallet(tankData != nullptr); }

// ChangeTank calls this on each step that finds a tank, so the flag keeps a second step from
// subscribing twice.
void PreviewTank::FollowWallet(bool follow) {
    if (follow == followsWallet_) return;
    if (follow)
        MoneyManager::UpdateUI.Subscribe(this, &PreviewTank::UpdateUI);
    else
        MoneyManager::UpdateUI.Unsubscribe(this, &PreviewTank::UpdateUI);
    followsWallet_ = follow;
}

void PreviewTank::OpenPanel() {
    numTank = 0;
    // The panel is shown before ChangeTank runs, because UpdateUI returns early while the panel is
    // inactive.
    Show(PreviewTankPanel.Get(), true);
    Shown = Engine::Ref<PreviewTank>(this);
    GiveWay::For(&Owner());
    Show(ObjectOf(PreviewPlaceOf(*hangarContainer).PreviewTankButton), false);
    Show(ObjectOf(PreviewPlaceOf(*hangarContainer).ShootArea), true);
    ChangeTank(0);
    UpdateUI();
}

void PreviewTank::ChangeTank(std::int32_t num) {
    AudioManager::Instance->Play("Click");
    // The copy still standing holds the previous record, so a new one is made instead of
    // overwriting it.
    tankData = std::make_shared<Tarnbolt::TankData>();
    const auto& catalogue = tankManager->TankItem;
    const auto size = static_cast<std::int32_t>(catalogue.size());
    // Must come before Step: with size 0 it would wrap to index 0, which an empty catalogue does
    // not have.
    if (size == 0) {
        Engine::Log::Warning("No tank for sale: the tank catalogue is empty");
        ShowSoldOut();
        return;
    }
    Step(num, size);
    tankData->SetTankData(*catalogue[static_cast<std::size_t>(numTank)]);
    // Bought entries are skipped in the direction of the step (forward when the step is 0), and
    // never more than once round the catalogue.
    const std::int32_t skip = num != 0 ? num : 1;
    // With 3 entries, all bought, and a step of +1 from index 0, this looks at 1, 2 and 0, then
    // gives up at tried = 3.
    for (std::int32_t tried = 1; tankData->IsBought; ++tried) {
        if (tried >= size) {
            Engine::Log::Warning("No tank for sale: every tank of the catalogue is marked bought");
            ShowSoldOut();
            return;
        }
        Step(skip, size);
        tankData->SetTankData(*catalogue[static_cast<std::size_t>(numTank)]);
    }

    const Tarnbolt::HangarData& hangar = *PreviewPlaceOf(*hangarContainer).HangarData;
    // SetTankData has just written the catalogue's price, so the price for this hangar has to be
    // applied after it.
    tankData->SetPrice(hangar.Price, hangar.PriceTier);
    SetTankNameOf(*hangarContainer, tankData->TankName.value_or(""));
    Show(ObjectOf(PreviewPlaceOf(*hangarContainer).NameTankText), true);
    SpawnTank(catalogue[static_cast<std::size_t>(numTank)], tankData);
    FollowWallet(true);
    UpdateUI();
}

// With 5 entries, index 4 and +1 give 0, and index 0 and -1 give 4; index 3 and +3 give 0, not 1.
void PreviewTank::Step(std::int32_t num, std::int32_t size) {
    numTank += num;
    if (numTank >= size)
        numTank = 0;
    else if (numTank < 0)
        numTank = size - 1;
}

void PreviewTank::ShowSoldOut() {
    // While this is empty UpdateUI returns early, so a money change cannot replace the sold-out
    // caption with a price.
    tankData = nullptr;
    FollowWallet(false);
    SpawnTank(nullptr, nullptr);
    SetTankNameOf(*hangarContainer, "");
    if (BuyTankButton) {
        ButtonText::SetCaption(BuyTankButton, SoldOutCaption);
        BuyTankButton->SetInteractable(false);
    }
}

void PreviewTank::UpdateUI() {
    // A closed panel shows nothing to refresh; opening it refreshes it. Every payment raises the
    // money notification, so a row of closed panels would otherwise reformat a caption per hangar
    // for each hit.
    if (!tankData || !BuyTankButton || !PreviewTankPanel || !PreviewTankPanel->ActiveInHierarchy()) return;
    ButtonText::SetCaption(BuyTankButton, MoneyManager::instance->ParseMoney(tankData->Price, tankData->PriceTier));
    BuyTankButton->SetInteractable(MoneyManager::CheckMoney(tankData->Price, tankData->PriceTier));
}

void PreviewTank::SpawnTank(const std::shared_ptr<Tarnbolt::TankItem>& ti,
                            const std::shared_ptr<Tarnbolt::TankData>& td) {
    if (TankInstance) Engine::Destroy(*TankInstance);
    TankInstance = {};
    // ShowSoldOut and ClosePanel pass null to end here, with the old copy gone.
    if (!ti) return;
    Engine::GameObject& copy = Engine::Instantiate(ti->TankTemplate, *PreviewPlaceOf(*hangarContainer).TankPoint);
    TankInstance = &copy;
    auto* control = copy.GetComponent<TankControl>();
    if (!control) return;
    control->TankData = td;
    if (PreviewPlaceOf(*hangarContainer).ShootArea) PreviewPlaceOf(*hangarContainer).ShootArea->TankControl = control;
    control->barReload = PreviewPlaceOf(*hangarContainer).barReload;
}

void PreviewTank::ClosePanel() {
    FollowWallet(false);
    // Another preview may have been opened since; Shown then belongs to it and must stay.
    if (Shown.Get() == this) {
        Shown = Engine::Ref<PreviewTank>();
        GiveWay::For(nullptr);
    }
    // A bought tank keeps its copy, its record and the shoot area, since the hangar now uses them.
    if (tankData && tankData->IsBought) {
        Show(PreviewTankPanel.Get(), false);
        Show(ObjectOf(PreviewPlaceOf(*hangarContainer).PreviewTankButton), false);
        return;
    }
    // The bar is reached through the copy's control, so it is stopped before SpawnTank destroys
    // the copy.
    auto* control = TankInstance ? TankInstance->GetComponent<TankControl>() : nullptr;
    if (control && control->barReload) control->barReload->Stop();
    Show(PreviewTankPanel.Get(), false);
    Show(ObjectOf(PreviewPlaceOf(*hangarContainer).PreviewTankButton), true);
    Show(ObjectOf(PreviewPlaceOf(*hangarContainer).ShootArea), false);
    Show(ObjectOf(PreviewPlaceOf(*hangarContainer).NameTankText), false);
    tankData = nullptr;
    SpawnTank(nullptr, nullptr);
}

ENGINE_COMPONENT(PreviewTank);
ENGINE_CLICK_ACTION_WITH(PreviewTank, ChangeTank, int);
ENGINE_CLICK_ACTION(PreviewTank, ClosePanel);

}  // namespace Tarnbolt
