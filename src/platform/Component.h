#pragma once
// A component: behaviour attached to a scene object. The engine calls the virtual callbacks
// below; each does nothing unless a component overrides it.
//
// Order of the callbacks in a component's life:
//   Awake        at creation (when the scene or template copy is made), or at the first activation
//                for an object created hidden. Every editor-set value is filled by then.
//   OnEnable     each time the object becomes active in the hierarchy (right after Awake the first time)
//   Start        once, before the first frame in which the component is active
//   Update       every frame while active, from the frame after Start
//   OnDisable    each time the object stops being active in the hierarchy; its routines end
//   OnDestroy    when the object's removal takes effect (end of the frame)

#include "platform/Fields.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class GameObject;

namespace detail {
struct ComponentAccess;
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The scene object this component is attached to.
    GameObject& Owner() const { return *owner_; }

    /// Declares the editor-set fields (see Fields.h).
    virtual void DeclareFields(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A physics contact began between this object's collider and a collider of `other`.
    virtual void OnCollisionEnter2D(GameObject& /*other*/) {}
    /// A collider of `other` entered this object's trigger, or this collider entered its trigger.
    virtual void OnTriggerEnter2D(GameObject& /*other*/) {}
    /// A finger or the mouse went down / up on this object's screen area (user interface).
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    /// The application was sent to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    /// Starts a routine owned by this component; its first step runs before this returns.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    /// Ends every routine of this component.
    void StopAllCoroutines();
    int RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

    template <class T>
    T* GetComponent() const;

private:
    friend struct detail::ComponentAccess;
    template <class T, class... Args>
    friend std::unique_ptr<T> detail::MakeComponent(Args&&... args);

    GameObject* owner_ = nullptr;
    // False when the class leaves Update (OnApplicationPause) as it is here: the frame (a pause)
    // then passes the component by. Only detail::MakeComponent knows the class; a component made
    // any other way gets both.
    bool hasUpdate_ = true;
    bool hearsPause_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledInScene_ = false;                  // OnEnable ran and OnDisable has not yet
    int activeSlot_ = -1;                          // index in the scene's list of active components
    int updateSlot_ = -1;                          // index in the scene's list of components that get Update
    std::vector<detail::RoutineState*> routines_;  // running, in order of starting
};

namespace detail {
/// Whether T, or a class between it and Component, overrides Update. A name that cannot be taken
/// plainly (overloaded, or not accessible here) counts as an override.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}

/// The same for OnApplicationPause.
template <class T>
constexpr bool OverridesApplicationPause() {
    if constexpr (requires { &T::OnApplicationPause; })
        return !std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>;
    else
        return true;
}

/// Makes a component of class T, noting which every-frame and pause callbacks the class has.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*component).hasUpdate_ = OverridesUpdate<T>();
    static_cast<Component&>(*component).hearsPause_ = OverridesApplicationPause<T>();
    return component;
}
}  // namespace detail

}  // namespace Engine
