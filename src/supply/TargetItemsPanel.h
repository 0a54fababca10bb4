#pragma once
// The target shop: one panel for all hangars, opened by a hangar's Targets button for that hangar.
// It lists the whole catalogue, one slot per type in catalogue order; a slot acquires its type for
// the hangar once the hangar has destroyed enough targets. Ownership lives in the hangar records:
// each opening builds fresh slots from them.
//
// The component stays on a shown object; TargetsShopPanel is the part that is shown and hidden.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/ui/Button.h"

#include <vector>

namespace Tarnbolt {

class HangarContainer;
class TargetManager;

class TargetItemsPanel : public Engine::Component {
public:
    /// Taken through the game manager before the first frame when not set in content.
    Engine::Ref<Tarnbolt::TargetManager> targetManager;
    Engine::Ref<Engine::GameObject> TargetsShopPanel;
    /// Its root carries a TargetItemSlot.
    Engine::TemplateRef TargetItemSlotTemplate;
    /// The slots are placed under it.
    Engine::Ref<Engine::GameObject> SpawnPointItems;
    Engine::Ref<Engine::Button> ClosePanelButton;
    /// The hangar the shop is open for; empty while closed.
    Engine::Ref<Tarnbolt::HangarContainer> hangarContainer;
    /// The slots of the current opening.
    std::vector<Engine::Ref<Engine::GameObject>> TargetItemObjects;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Takes the target manager if needed, shows the panel and hides it again, binds the close
    /// button.
    void Start() override;

    /// Plays "Click"; open (true): the camera stops following the fingers, the panel shows, its
    /// slots are rebuilt for `hc` and the list is scrolled to its top; closed (false): the camera
    /// follows again, the panel hides.
    void OpenTargetsItemsPanel(bool state, HangarContainer* hc);
    /// Replaces the slots with one per catalogue entry, each knowing whether the hangar owns it.
    void SpawnItems();
};

}  // namespace Tarnbolt
