#pragma once
// A scene object: a name, a transform relative to its parent, children, components, and whether
// it is shown. "Active in hierarchy" means it and all its ancestors are shown.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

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
    GameObject* Find(std::string_view path) const;
    /// Names from the top of the scene, joined by "/".
    std::string Path() const;
    Scene& OwnerScene() const { return *scene_; }

    // Transform. Local values are relative to the parent; world values include every ancestor.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Quaternion Rotation() const;
    void SetRotation(Quaternion worldRotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    /// The world scale, ignoring rotation between the axes.
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    /// Turns the object by Euler angles about its own axes.
    void Rotate(Vector3 degrees) { localRotation_ = localRotation_ * Quaternion::Euler(degrees); }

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
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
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

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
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
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool removing_ = false;
    bool awaitingWake_ = false;  // created during a construction; woken when it ends
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Engine
