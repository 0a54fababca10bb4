#pragma once
// Clicks bound in content: a button's "OnClick" list names, for each binding, a scene object and an
// action "Type.Method", which calls Method() on the object's component of that type. A component
// class makes a method available once, in its .cpp file:
//
//     ENGINE_CLICK_ACTION(HangarContainer, PreviewTank);
//
// Content naming an action that no class made available is refused at load.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

#include <string>
#include <string_view>

namespace Engine {

struct ClickBinding {
    Ref<GameObject> Target;
    std::string Action;

    /// Calls the action on the target's first component it applies to; false when the target is
    /// gone or has no such component.
    bool Invoke() const;
    void DeclareFields(FieldVisitor& f);
};

bool IsClickAction(std::string_view action);

namespace detail {
/// call: runs the method when the component is of the action's type; returns whether it was.
bool RegisterClickAction(std::string_view action, bool (*call)(Component&));
}  // namespace detail

}  // namespace Engine

#define ENGINE_CLICK_ACTION(Type, Method)                                                     \
    [[maybe_unused]] static const bool engineClickAction_##Type##_##Method =                  \
        ::Engine::detail::RegisterClickAction(#Type "." #Method, [](::Engine::Component& c) { \
            auto* typed = dynamic_cast<Type*>(&c);                                            \
            if (typed) typed->Method();                                                       \
            return typed != nullptr;                                                          \
        })
