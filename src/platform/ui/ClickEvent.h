#pragma once
// The listeners of a button's click, called in the order they were added.
//
// A listener added with an owner (a component or scene object) is skipped and dropped once the owner
// has been removed, so a lambda that captures `this` never runs on a removed component. Invoking walks
// a copy of the list: a listener may add or remove listeners (the change applies from the next click).

#include "platform/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class ClickEvent {
public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void()> listener);
    ListenerId AddListener(const Object& owner, std::function<void()> listener);
    template <class T>
    requires std::is_base_of_v<Object, T> ListenerId AddListener(T* object, void (T::*method)()) {
        return AddListener(*object, [object, method] { (object->*method)(); });
    }
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Calls every listener. `guard` runs each call (the engine passes one that logs a listener's
    /// exception and goes on with the next).
    void Invoke(const std::function<void(const std::function<void()>&)>& guard = {});

private:
    struct Listener {
        ListenerId id;
        std::shared_ptr<Liveness> owner;  // null: no owner to outlive
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace Engine
