#pragma once
// A component as a T, or nullptr: the look-up by type that GetComponent makes for each component of
// an object. A dynamic_cast walks the class hierarchy (comparing type names as it goes) every time;
// this answers from the component's class alone, asked of the hierarchy once per class.
//
// Relies on one type_info per class in the program: every component class is linked into the
// program itself (the engine and the game are static libraries), never from two shared libraries.

#include "platform/Component.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine::detail {

/// Whether components of the class whose type_info this is are T's: the class hierarchy is asked
/// once per class, then a table answers. A slot taken by another class is asked again.
template <class T>
bool IsOfClass(const Component& component) {
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    static Slot slots[64];
    const std::type_info* type = &typeid(component);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % 64];
    if (slot.type != type) slot = {type, dynamic_cast<const T*>(&component) != nullptr};
    return slot.is;
}

template <class T>
T* ComponentCast(Component* component) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!component) return nullptr;
    if constexpr (std::is_final_v<T>) {
        // A final class is only ever the very class of its objects.
        return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return IsOfClass<T>(*component) ? static_cast<T*>(component) : nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace Engine::detail
