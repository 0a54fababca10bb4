#pragma once
// A notification: a list of handlers without arguments, raised synchronously.
//
// Subscribing the same handler twice makes it run twice; unsubscribing removes one occurrence.
// Raising walks a copy of the list, so a handler may subscribe, unsubscribe or clear while the
// notification is raised (the change applies from the next raise). A handler whose object has been
// removed from the scene is skipped and dropped.

#include "platform/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Notification {
public:
    template <class T>
    void Subscribe(T* object, void (T::*method)()) {
        entries_.push_back(MakeEntry(object, method));
    }

    /// Entries of removed objects are dropped first: a new object can have the address of a
    /// removed one, and its key must not match the removed object's entry.
    template <class T>
    void Unsubscribe(T* object, void (T::*method)()) {
        std::erase_if(entries_, [](const Entry& e) { return e.life && !e.life->alive; });
        Key key = MakeKey(object, method);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->key == key) {
                entries_.erase(it);
                return;
            }
        }
    }

    void Raise() {
        auto snapshot = entries_;
        bool sawRemoved = false;
        for (auto& entry : snapshot) {
            if (entry.life && !entry.life->alive) {
                sawRemoved = true;
                continue;
            }
            entry.call();
        }
        if (sawRemoved) {
            std::erase_if(entries_, [](const Entry& e) { return e.life && !e.life->alive; });
        }
    }

    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::shared_ptr<Liveness> life;  // set for scene objects, so removed ones are skipped
        std::function<void()> call;
    };

    template <class T>
    static Key MakeKey(T* object, void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(Key::method), "member pointer too large");
        Key key;
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(method));
        return key;
    }

    template <class T>
    static Entry MakeEntry(T* object, void (T::*method)()) {
        Entry entry;
        entry.key = MakeKey(object, method);
        if constexpr (std::is_base_of_v<Object, T>) entry.life = object->Life();
        entry.call = [object, method] { (object->*method)(); };
        return entry;
    }

    std::vector<Entry> entries_;
};

}  // namespace Engine
