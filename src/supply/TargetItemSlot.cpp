/*
 * Shows one target type in a hangar's shop and lets the hangar acquire it. Setup ties the slot to
 * a catalogue entry, a hangar and the owned record, if there is one; UpdateUI redraws from these
 * after Setup, after a purchase and on money notifications while enabled. The price is a number of
 * destroyed targets that BuyTarget compares but does not deduct.
 */
#include "supply/TargetItemSlot.h"

#include "combat/TankControl.h"
#include "economy/MoneyManager.h"
#include "economy/Purchases.h"
#include "hangars/HangarContainer.h"
#include "persistence/HangarProgress.h"
#include "platform/ComponentTypes.h"
#include "platform/Culture.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonFeedback.h"
#include "presentation/ButtonText.h"
#include "supply/TargetSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Tarnbolt {

void TargetItemSlot::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("IconItem", IconItem);
    f.Field("BuyButton", BuyButton);
    f.Field("NameItemText", NameItemText);
    f.Field("PaysText", PaysText);
}

void TargetItemSlot::OnEnable() { MoneyManager::UpdateUI.Subscribe(this, &TargetItemSlot::UpdateUI); }

void TargetItemSlot::OnDisable() { MoneyManager::UpdateUI.Unsubscribe(this, &TargetItemSlot::UpdateUI); }

void TargetItemSlot::Start() {
    if (BuyButton) BuyButton->OnClick().AddListener(this, &TargetItemSlot::BuyTarget);
}

// An empty td means the type is not owned yet. With a null hc the slot still shows the entry, but
// BuyTarget stops early and PaysLine gives the hits alone.
void TargetItemSlot::Setup(std::shared_ptr<TargetItem> ti, HangarContainer* hc, std::shared_ptr<TargetData> td) {
    hangarContainer = hc;
    targetItem = std::move(ti);
    targetData = std::move(td);
    hangarData = hc ? hc->HangarData : nullptr;
    UpdateUI();
}

void TargetItemSlot::UpdateUI() {
    if (!targetItem || !targetItem->targetData) return;
    const TargetData& type = *targetItem->targetData;
    // The button is disabled only for an owned type. With too few destroyed targets it stays
    // clickable, so that BuyTarget can answer with the refusal feedback.
    if (BuyButton) BuyButton->SetInteractable(!targetData || !targetData->IsBought);
    if (IconItem) IconItem->SetPicture(targetItem->IconItem);
    ButtonText::SetCaption(BuyButton, std::to_string(type.AmountDestroyedTargets));
    // A bought slot shows its button's disabled look instead.
    const bool owned = targetData && targetData->IsBought;
    ButtonFeedback::ShowAffordable(
        BuyButton, owned || (hangarData && hangarData->AmountDestroyedTargets >= type.AmountDestroyedTargets));
    if (NameItemText) NameItemText->SetText(type.NameTarget.value_or(""));
    if (PaysText) PaysText->SetText(PaysLine(type));
}

// Health 2.5 rounds up to 3 hits; with MoneyAdd 4 the sum is 12 in MoneyAddTier, which
// TierIncrementaion turns into the amount and tier shown. Health of 0 or less still counts as one
// hit. The money part is left out until the hangar's tank is bought.
std::string TargetItemSlot::PaysLine(const TargetData& type) const {
    // Every hit takes one health and pays the tank's money per hit.
    const float hits = std::max(1.0f, std::ceil(type.Health));
    std::string line = Engine::Culture::FixedPointText(hits, 0) + (hits == 1 ? " hit" : " hits");
    const Tarnbolt::TankControl* tank = hangarContainer ? hangarContainer->TankControl.Get() : nullptr;
    if (!tank || !tank->TankData || !tank->TankData->IsBought || !tank->TankData->UpgrateData ||
        !MoneyManager::instance)
        return line;
    const auto& upgrades = *tank->TankData->UpgrateData;
    const TieredMoney pays = MoneyManager::instance->TierIncrementaion(upgrades.MoneyAdd * hits, upgrades.MoneyAddTier);
    return line + ", " + MoneyManager::instance->ParseWithMoney(pays.Money, pays.Tier);
}

void TargetItemSlot::BuyTarget() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click");
    if (!hangarData || !targetItem || !targetItem->targetData) return;
    // Reaching the number is enough: if 10 are required, 9 is refused and 10 passes.
    if (hangarData->AmountDestroyedTargets < targetItem->targetData->AmountDestroyedTargets) {
        ButtonFeedback::Refused(BuyButton);
        return;
    }
    ButtonFeedback::Done(BuyButton);
    // The hangar gets a record of its own, because the catalogue entry must stay unchanged by
    // play.
    auto owned = std::make_shared<TargetData>();
    owned->IsBought = true;
    owned->SetTargetData(*targetItem->targetData);
    // The slot shares the record with the hangar's list. This copy must come before the move
    // below, which leaves owned empty.
    targetData = owned;
    hangarData->targetsData.push_back(std::move(owned));
    HangarProgress::Changed.Raise();
    // Called after the push, so the hangar's list already holds the new type when the spawner
    // looks.
    if (hangarContainer && hangarContainer->targetSpawner) hangarContainer->targetSpawner->FindItem();
    UpdateUI();
    Purchases::Made();
}

ENGINE_COMPONENT(TargetItemSlot);

}  // namespace Tarnbolt
