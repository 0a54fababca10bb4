/*
 * Tracks modal elements and answers whether one is shown, which is topmost and whether an element
 * belongs to it. Awake enters each modal in a list shared by all scenes, so queries about one
 * scene must filter by owner.
 */
#include "platform/ui/Modal.h"

#include "engine/ui/ModalElements.h"
#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

/// Every modal element created, of any scene; removed ones test empty and are dropped as found.
std::vector<Ref<Modal>>& Registered() {
    static std::vector<Ref<Modal>> modals;
    return modals;
}

}  // namespace

ENGINE_COMPONENT(Modal);

void Modal::Awake() { Registered().emplace_back(this); }

bool AnyModalShown(const Scene& scene) {
    auto& modals = Registered();
    // Purging first lets the test below dereference each Ref without checking it.
    std::erase_if(modals, [](const Ref<Modal>& modal) { return !modal.Get(); });
    return std::any_of(modals.begin(), modals.end(), [&](const Ref<Modal>& modal) {
        const GameObject& owner = modal.Get()->Owner();
        return &owner.OwnerScene() == &scene && owner.ActiveInHierarchy();
    });
}

GameObject* TopmostModal(const std::vector<UIPlacement>& placements) {
    // Searches from the back because later placements are drawn on top.
    for (auto it = placements.rbegin(); it != placements.rend(); ++it)
        if (it->object->GetComponent<Modal>()) return it->object;
    return nullptr;
}

bool InsideModal(const GameObject& element, const GameObject& modal) {
    for (const GameObject* o = &element; o; o = o->Parent())
        if (o == &modal) return true;
    return false;
}

}  // namespace Engine
