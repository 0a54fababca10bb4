/*
 * Opens and closes the target shop for one hangar and fills it with slots. Opening stores the
 * hangar before SpawnItems runs, because the slots are built from that hangar's record and the
 * manager's catalogue. Closing hides the panel and forgets the hangar, while the slots stay in
 * place until the next opening replaces them.
 */
#include "supply/TargetItemsPanel.h"

#include "economy/RunningManagers.h"
#include "hangars/HangarContainer.h"
#include "platform/ComponentTypes.h"
#include "platform/Scene.h"
#include "platform/ui/ScrollArea.h"
#include "presentation/AudioManager.h"
#include "presentation/MoveCamera.h"
#include "supply/OwnedTarget.h"
#include "supply/TargetItemSlot.h"
#include "supply/TargetManager.h"

namespace Tarnbolt {

void TargetItemsPanel::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("targetManager", targetManager);
    f.Field("TargetsShopPanel", TargetsShopPanel);
    f.Field("TargetItemSlotTemplate", TargetItemSlotTemplate);
    f.Field("SpawnPointItems", SpawnPointItems);
    f.Field("ClosePanelButton", ClosePanelButton);
}

void TargetItemsPanel::Start() {
    if (!targetManager && RunningGameManager()) targetManager = RunningTargetManager();
    if (TargetsShopPanel) {
        TargetsShopPanel->SetActive(true);
        TargetsShopPanel->SetActive(false);
    }
    if (ClosePanelButton)
        ClosePanelButton->OnClick().AddListener(*this, [this] { OpenTargetsItemsPanel(false, nullptr); });
}

void TargetItemsPanel::OpenTargetsItemsPanel(bool state, HangarContainer* hc) {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click");
    MoveCamera::SetActiveCamera(!state);
    if (TargetsShopPanel) TargetsShopPanel->SetActive(state);
    // Must be set before SpawnItems, which builds no slot while no hangar is held.
    hangarContainer = state ? hc : nullptr;
    if (!state) return;
    // Each opening starts at the top of the list, whichever hangar it was scrolled for before.
    if (SpawnPointItems)
        if (auto* scroll = SpawnPointItems->GetComponent<Engine::ScrollArea>()) scroll->SetScrollOffset({});
    SpawnItems();
}

void TargetItemsPanel::SpawnItems() {
    if (!SpawnPointItems || !targetManager) return;
    // The child count is only a gate: what gets destroyed are the slots remembered in
    // TargetItemObjects, so another child placed under SpawnPointItems stays.
    if (SpawnPointItems->ChildCount() > 0) {
        for (const auto& slot : TargetItemObjects) {
            if (!slot) continue;
            // Hidden at once: the removal takes effect only at the end of the frame, and until then
            // the old slots would stand in the list beside the new ones.
            slot->SetActive(false);
            Engine::Destroy(*slot);
        }
        TargetItemObjects.clear();
    }
    // Tested after the clearing, so a call without a hangar leaves an empty list rather than
    // another hangar's slots.
    if (!TargetItemSlotTemplate || !hangarContainer || !hangarContainer->HangarData) return;
    for (const auto& item : targetManager->targetItem) {
        if (!item) continue;
        // Looked up afresh for each entry, so a slot reflects what the hangar's record holds at
        // this opening.
        const std::shared_ptr<TargetData> owned = OwnedTarget::Find(*hangarContainer->HangarData, *item);
        Engine::GameObject& slot = Engine::Instantiate(TargetItemSlotTemplate, *SpawnPointItems);
        if (auto* itemSlot = slot.GetComponent<TargetItemSlot>()) itemSlot->Setup(item, hangarContainer.Get(), owned);
        TargetItemObjects.emplace_back(slot);
    }
}

ENGINE_COMPONENT(TargetItemsPanel);

}  // namespace Tarnbolt
