/*
 * Holds click listeners and calls them in the order they were added. A listener may be tied to an
 * owner's life, in which case it is skipped once the owner is gone and then dropped from the list.
 */
#include "platform/ui/ClickEvent.h"

#include <algorithm>

namespace Engine {

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> listener) {
    // A null owner marks a listener that stays until RemoveListener is called with its id.
    listeners_.push_back({nextId_, nullptr, std::move(listener)});
    return nextId_++;
}

ClickEvent::ListenerId ClickEvent::AddListener(const Object& owner, std::function<void()> listener) {
    listeners_.push_back({nextId_, owner.Life(), std::move(listener)});
    return nextId_++;
}

void ClickEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void ClickEvent::Invoke(const std::function<void(const std::function<void()>&)>& guard) {
    // Listeners may add or remove others while running; the copy keeps the loop valid, and such
    // changes count from the next Invoke.
    auto snapshot = listeners_;
    bool sawRemoved = false;
    for (auto& listener : snapshot) {
        if (listener.owner && !listener.owner->alive) {
            sawRemoved = true;
            continue;
        }
        if (guard)
            guard(listener.call);
        else
            listener.call();
    }
    if (sawRemoved) std::erase_if(listeners_, [](const Listener& l) { return l.owner && !l.owner->alive; });
}

}  // namespace Engine
