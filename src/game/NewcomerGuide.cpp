#include "game/NewcomerGuide.h"

#include "combat/Bullet.h"
#include "combat/ShootArea.h"
#include "combat/TankControl.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "hangars/HangarManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "supply/TargetItemSlot.h"
#include "supply/TargetItemsPanel.h"
#include "supply/TargetManager.h"
#include "tanks/PreviewTank.h"

#include <algorithm>

namespace Tarnbolt {

namespace {

template <class T>
Engine::GameObject* ObjectOf(const Engine::Ref<T>& component) {
    return component ? &component->Owner() : nullptr;
}

bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

bool OwnsTargetType(const HangarData& record) {
    return std::any_of(record.targetsData.begin(), record.targetsData.end(),
                       [](const auto& owned) { return owned && owned->IsBought; });
}

bool HoldsTank(const HangarData& record) { return record.TankData && record.TankData->IsBought; }

/// The buy button of the first slot whose type the hangar can take now, for nothing.
Engine::GameObject* FreeTypeButton(const TargetItemsPanel& shop, const HangarData& record) {
    for (const auto& object : shop.TargetItemObjects) {
        // The slots of the last opening stay in the list until the end of the frame that replaced them.
        if (!object || object->IsBeingRemoved()) continue;
        auto* slot = object->GetComponent<TargetItemSlot>();
        if (!slot || !slot->targetItem || (slot->targetData && slot->targetData->IsBought)) continue;
        if (slot->targetItem->targetData->AmountDestroyedTargets <= record.AmountDestroyedTargets)
            return ObjectOf(slot->BuyButton);
    }
    return nullptr;
}

/// Whether the element lies on a canvas drawn over the scene rather than in the world.
bool OnScreenCanvas(const Engine::GameObject& element) {
    for (const Engine::GameObject* up = &element; up; up = up->Parent())
        if (auto* canvas = up->GetComponent<Engine::Canvas>()) return !canvas->WorldSpace;
    return false;
}

}  // namespace

void NewcomerGuide::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("HintTemplate", HintTemplate);
    f.Field("WorldHintTemplate", WorldHintTemplate);
}

Engine::GameObject* NewcomerGuide::Pointed() const {
    return hint_ && hint_->ActiveInHierarchy() ? hint_->Parent() : nullptr;
}

bool NewcomerGuide::RowHoldsTank() {
    const auto& game = GameManager::Instance;
    if (!game || !game->HangarManager) return false;
    const auto& records = game->HangarManager->HangarData;
    return std::any_of(records.begin(), records.end(), [](const auto& record) { return record && HoldsTank(*record); });
}

bool NewcomerGuide::FirstShotFired() {
    for (const auto& hangar : GameManager::Instance->TargetManager->Hangars) {
        if (!hangar || !hangar->HangarData || !HoldsTank(*hangar->HangarData) || !hangar->TankControl) continue;
        const auto& barrel = hangar->TankControl->FirePoint;
        if (!barrel) continue;
        for (int i = 0; i < barrel->ChildCount(); ++i)
            if (barrel->Child(i).GetComponent<Bullet>()) return true;
    }
    return false;
}

Engine::GameObject* NewcomerGuide::NextAction() {
    const auto& supply = GameManager::Instance->TargetManager;
    // A tank bought in this run: all that is left is to fire it.
    for (const auto& hangar : supply->Hangars)
        if (hangar && hangar->HangarData && HoldsTank(*hangar->HangarData) && hangar->TankControl)
            return ObjectOf(hangar->ShootArea);

    if (supply->Hangars.empty() || !supply->Hangars.front()) return nullptr;
    HangarContainer& first = *supply->Hangars.front();
    if (!first.HangarData) return nullptr;
    const HangarData& record = *first.HangarData;
    if (!record.IsBought) return ObjectOf(first.BuyHangarButton);
    if (!record.IsBuilt) return nullptr;

    const TargetItemsPanel* shop = supply->targetItemsPanel.Get();
    const bool shopOpen = shop && Shown(shop->TargetsShopPanel);
    if (!OwnsTargetType(record)) {
        if (!shopOpen) return ObjectOf(first.ShowTargetsButton);
        if (shop->hangarContainer.Get() != &first) return ObjectOf(shop->ClosePanelButton);
        return FreeTypeButton(*shop, record);
    }
    // The shop covers the hangar: closing it comes first.
    if (shopOpen) return ObjectOf(shop->ClosePanelButton);
    const PreviewTank* preview = first.previewTank.Get();
    if (preview && Shown(preview->PreviewTankPanel)) return ObjectOf(preview->BuyTankButton);
    return ObjectOf(first.PreviewTankButton);
}

void NewcomerGuide::Update() {
    if (over_) return;
    const auto& game = GameManager::Instance;
    if (!game || !game->IsLoaded() || !game->TargetManager) return;
    // The first look after loading reads the save: a tank in the row means the player is past it.
    if (!saveRead_) {
        saveRead_ = true;
        if (RowHoldsTank()) return End();
    }
    if (FirstShotFired()) return End();
    PointAt(NextAction());
}

void NewcomerGuide::PointAt(Engine::GameObject* target) {
    if (hint_ && hint_->Parent() == target) return;
    if (hint_) {
        // Hidden at once: the removal itself waits for the end of the frame.
        hint_->SetActive(false);
        Engine::Destroy(*hint_);
        hint_ = nullptr;
    }
    if (!target) return;
    const Engine::TemplateRef& hint = OnScreenCanvas(*target) ? HintTemplate : WorldHintTemplate;
    if (hint) hint_ = &Engine::Instantiate(hint, *target);
}

void NewcomerGuide::End() {
    PointAt(nullptr);
    over_ = true;
}

ENGINE_COMPONENT(NewcomerGuide);

}  // namespace Tarnbolt
