/*
 * Static functions that hand the engine the private members of GameObject and Component, so that
 * neither class has to make them public. Those returning a reference let the caller change the
 * member in place; the setters write just the one member and leave it to the caller to keep
 * related state in step.
 */
#pragma once
// Engine-only access to the private state of scene objects and components.

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <memory>
#include <string>

namespace Engine::detail {

struct GameObjectAccess {
    static std::unique_ptr<GameObject> Make(Scene& scene, std::string name) {
        // Calls new itself, since std::make_unique would need a public constructor.
        return std::unique_ptr<GameObject>(new GameObject(scene, std::move(name)));
    }
    static auto& Children(GameObject& o) { return o.children_; }
    static auto& Components(GameObject& o) { return o.components_; }
    static GameObject* ParentPointer(GameObject& o) { return o.parent_; }
    // Changes the pointer alone: the owning entry in the parent's children must be moved
    // separately, as GameObject::SetParent does.
    static void SetParentPointer(GameObject& o, GameObject* parent) { o.parent_ = parent; }
    static void SetActiveInHierarchy(GameObject& o, bool active) { o.activeInHierarchy_ = active; }
    static bool& Removing(GameObject& o) { return o.removing_; }
    static bool& AwaitingWake(GameObject& o) { return o.awaitingWake_; }
    static bool& HasBody(GameObject& o) { return o.hasBody_; }
    static bool& BodyMoved(GameObject& o) { return o.bodyMoved_; }
    // Negative while the object has no slot; MarkWorldStale reports moves only from 0 up.
    static int& DrawSlot(GameObject& o) { return o.drawSlot_; }
    static std::uint64_t& SiblingOrder(GameObject& o) { return o.siblingOrder_; }
    static void MarkRemoved(GameObject& o) { o.MarkRemoved(); }
    static void Attach(GameObject& o, std::unique_ptr<Component> c) { o.Attach(std::move(c)); }
};

struct ComponentAccess {
    static void SetOwner(Component& c, GameObject* owner) { c.owner_ = owner; }
    static bool& Awoken(Component& c) { return c.awoken_; }
    static bool& Started(Component& c) { return c.started_; }
    static bool& EnabledInScene(Component& c) { return c.enabledInScene_; }
    static int& ActiveSlot(Component& c) { return c.activeSlot_; }
    static bool HasUpdate(const Component& c) { return c.hasUpdate_; }
    static bool HearsPause(const Component& c) { return c.hearsPause_; }
    static int& UpdateSlot(Component& c) { return c.updateSlot_; }
    // RoutineScheduler::Stop erases from this list, so don't iterate over it while stopping
    // routines.
    static auto& Routines(Component& c) { return c.routines_; }
    static void MarkRemoved(Component& c) { c.MarkRemoved(); }
};

}  // namespace Engine::detail
