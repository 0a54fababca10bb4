#pragma once
// Clicks bound in content: a button's "OnClick" list names, for each binding, a scene object and an
// action "Type.Method", which calls Method() on the object's component of that type. A component
// class makes a method available once, in its .cpp file:
//
//     ENGINE_CLICK_ACTION(HangarContainer, PreviewTank);
//
// A method that takes one argument (int, float, bool or std::string) is made available with its
// argument's type, and each binding gives the value under "Argument":
//
//     ENGINE_CLICK_ACTION_WITH(TankPreview, ChangeTank, int);
//     {"Target": "Canvas/Preview", "Action": "TankPreview.ChangeTank", "Argument": -1}
//
// Content naming an action that no class made available, or giving an argument of the wrong kind, is
// refused at load; so is an "Argument" for an action without one. An action with an argument whose
// binding leaves it out gets 0, false or an empty text.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

enum class ClickArgumentKind { None, Int, Float, Bool, Text };

struct ClickBinding {
    Ref<GameObject> Target;
    std::string Action;
    // The argument; the one of the action's kind is used.
    int IntArgument = 0;
    float FloatArgument = 0;
    bool BoolArgument = false;
    std::string TextArgument;

    /// Calls the action on the target's first component it applies to; false when the target is
    /// gone or has no such component.
    bool Invoke() const;
    void DeclareFields(FieldVisitor& f);
};

bool IsClickAction(std::string_view action);
/// The kind of argument the action takes; None also for an unknown action.
ClickArgumentKind ClickActionArgument(std::string_view action);

namespace detail {
/// call: runs the method when the component is of the action's type; returns whether it was.
bool RegisterClickAction(std::string_view action, ClickArgumentKind argument,
                         bool (*call)(Component&, const ClickBinding&));

template <class T>
constexpr ClickArgumentKind ClickArgumentKindOf() {
    if constexpr (std::is_same_v<T, int>)
        return ClickArgumentKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return ClickArgumentKind::Float;
    else if constexpr (std::is_same_v<T, bool>)
        return ClickArgumentKind::Bool;
    else {
        static_assert(std::is_same_v<T, std::string>, "a click action's argument is int, float, bool or std::string");
        return ClickArgumentKind::Text;
    }
}

template <class T>
const T& ClickArgumentOf(const ClickBinding& binding) {
    if constexpr (std::is_same_v<T, int>)
        return binding.IntArgument;
    else if constexpr (std::is_same_v<T, float>)
        return binding.FloatArgument;
    else if constexpr (std::is_same_v<T, bool>)
        return binding.BoolArgument;
    else
        return binding.TextArgument;
}
}  // namespace detail

}  // namespace Engine

#define ENGINE_CLICK_ACTION(Type, Method)                                                                 \
    [[maybe_unused]] static const bool engineClickAction_##Type##_##Method =                              \
        ::Engine::detail::RegisterClickAction(#Type "." #Method, ::Engine::ClickArgumentKind::None,       \
                                              [](::Engine::Component& c, const ::Engine::ClickBinding&) { \
                                                  auto* typed = dynamic_cast<Type*>(&c);                  \
                                                  if (typed) typed->Method();                             \
                                                  return typed != nullptr;                                \
                                              })

#define ENGINE_CLICK_ACTION_WITH(Type, Method, Argument)                                                            \
    [[maybe_unused]] static const bool engineClickAction_##Type##_##Method = ::Engine::detail::RegisterClickAction( \
        #Type "." #Method, ::Engine::detail::ClickArgumentKindOf<Argument>(),                                       \
        [](::Engine::Component& c, const ::Engine::ClickBinding& binding) {                                         \
            auto* typed = dynamic_cast<Type*>(&c);                                                                  \
            if (typed) typed->Method(::Engine::detail::ClickArgumentOf<Argument>(binding));                         \
            return typed != nullptr;                                                                                \
        })
