#pragma once
// A scene object: a name, a transform relative to its parent, children, components, and whether
// it is shown. "Active in hierarchy" means it and all its ancestors are shown.

#include "platform/Component.h"
#include "platform/ComponentCast.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

namespace detail {
struct GameObjectAccess;
}

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy. Parent() is nullptr for objects at the top of the scene.
    GameObject* Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject& Child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    /// Moves this object under `parent` (nullptr: the top of the scene). With keepWorldPosition the
    /// object stays where it is in the world; otherwise its local values are kept.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    /// A descendant by a path of names below this object, e.g. "Panel/BuyButton"; nullptr if none.
    /// "Hangar[2]" names the second child called Hangar (engine/core/ObjectPathSteps.h).
    GameObject* Find(std::string_view path) const;
    /// Names from the top of the scene, joined by "/"; a sibling after the first of the same name
    /// carries its index ("HangarSpawnPoint/Hangar[2]"), so every path names one object.
    std::string Path() const;
    Scene& OwnerScene() const { return *scene_; }

    // Transform. Local values are relative to the parent; world values include every ancestor.
    // Position, Rotation and LossyScale are kept from one change of this object or an ancestor to
    // the next: reading them does not walk the ancestors again.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        TransformChanged();
    }
    Vector3 Position() const { return World().position; }
    void SetPosition(Vector3 worldPosition);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        TransformChanged();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Quaternion Rotation() const { return World().rotation; }
    void SetRotation(Quaternion worldRotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        TransformChanged();
    }
    /// The world scale, ignoring rotation between the axes.
    Vector3 LossyScale() const { return World().scale; }
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    /// Turns the object by Euler angles about its own axes.
    void Rotate(Vector3 degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }

    // Shown or hidden.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// True from the removal request of this object or of an ancestor until it takes effect at the
    /// end of the frame. Contact handlers test the other object with it: several contacts of one frame
    /// may name an object that an earlier one has already removed.
    bool IsBeingRemoved() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o->removing_) return true;
        return false;
    }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = detail::MakeComponent<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* typed = detail::ComponentCast<T>(c.get())) return typed;
        return nullptr;
    }
    /// On this object or the first descendant that has one (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* here = GetComponent<T>()) return here;
        for (auto& child : children_)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component& ComponentAt(int index) const { return *components_.at(static_cast<std::size_t>(index)); }

private:
    friend struct detail::GameObjectAccess;
    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);

    struct WorldTransform {
        Vector3 position{};
        Quaternion rotation{};
        Vector3 scale{1, 1, 1};
        bool identity = true;  // this object and every ancestor leave points where they are
        bool onlyMoves = true;  // this object's local rotation and scale leave points as they are
    };
    const WorldTransform& World() const {
        if (worldStale_) RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;
    void TransformChanged() {
        if (!worldStale_) MarkWorldStale();
    }
    /// Marks this object and its descendants. A stale object's descendants are all stale, so the
    /// walk stops at them.
    void MarkWorldStale();

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* typed = detail::ComponentCast<T>(c.get())) found.push_back(typed);
        for (auto& child : children_) child->CollectInChildren(found, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable WorldTransform world_;
    mutable bool worldStale_ = true;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool removing_ = false;
    bool awaitingWake_ = false;  // created during a construction; woken when it ends
    bool hasBody_ = false;       // the physics world keeps a body for it and hears when it moves
    bool bodyMoved_ = false;     // moved since the physics world last saw it; it has been told
    int drawSlot_ = -1;          // its record among the scene's drawn objects, while it has a shape enabled
    // Children keep the order they were put under their parent in: this number, from the scene's
    // count, orders siblings without looking for them in the parent's list.
    std::uint64_t siblingOrder_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Engine
