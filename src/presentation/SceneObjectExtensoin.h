#pragma once
// Calls a handler with a scene object's component of a given kind, when the object has one.

#include "platform/GameObject.h"

#include <utility>

namespace Extensoins {

struct SceneObjectExtensoin {
    /// Calls handler(component) once with the first component of kind T on `object` (not its
    /// children); calls nothing when the object has none.
    template <class T, class Handler>
    static void HandleComponent(const Engine::GameObject& object, Handler&& handler) {
        if (T* component = object.GetComponent<T>()) std::forward<Handler>(handler)(*component);
    }
};

}  // namespace Extensoins
