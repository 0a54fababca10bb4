#pragma once
// A notification: a list of handlers without arguments, raised synchronously.
//
// Subscribing the same handler twice makes it run twice; unsubscribing removes one occurrence.
// Raising walks the list as it was when the raise began, so a handler may subscribe, unsubscribe or
// clear while the notification is raised (the change applies from the next raise). A handler whose
// object has been removed from the scene is skipped and dropped.
//
// The list is shared between the notification and the raises walking it; a change made while a raise
// holds it copies it first. A raise therefore costs no copy and no allocation.

#include "platform/Object.h"

#include <array>
#include <cstring>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Notification {
public:
    template <class T>
    void Subscribe(T* object, void (T::*method)()) {
        Writable().push_back(MakeEntry(object, method));
    }

    /// Entries of removed objects never match: a new object can have the address of a removed one,
    /// and its key must not take the removed object's entry (a raise drops those).
    template <class T>
    void Unsubscribe(T* object, void (T::*method)()) {
        const Key key = MakeKey(object, method);
        if (!entries_) return;
        for (std::size_t i = 0; i < entries_->size(); ++i) {
            const Entry& entry = (*entries_)[i];
            if (entry.life && !entry.life->alive) continue;
            if (entry.key == key) {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Raise() {
        if (!entries_) return;
        // Holding the list keeps it as it is for this walk: changes made by handlers go to a copy.
        const std::shared_ptr<const List> walked = entries_;
        bool sawRemoved = false;
        for (const Entry& entry : *walked) {
            if (entry.life && !entry.life->alive) {
                sawRemoved = true;
                continue;
            }
            entry.call(entry.key);
        }
        if (sawRemoved && entries_) {
            std::erase_if(Writable(), [](const Entry& e) { return e.life && !e.life->alive; });
        }
    }

    void Clear() { entries_.reset(); }
    int Count() const { return entries_ ? static_cast<int>(entries_->size()) : 0; }
    bool Empty() const { return Count() == 0; }

private:
    /// The subscriber and its handler, a member pointer of the subscriber's class stored as bytes.
    struct Key {
        void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::shared_ptr<Liveness> life;  // set for scene objects, so removed ones are skipped
        void (*call)(const Key& key) = nullptr;  // runs the key's handler on the key's object
    };
    using List = std::vector<Entry>;

    /// The list, made this notification's own first if a raise is walking it.
    List& Writable() {
        if (!entries_)
            entries_ = std::make_shared<List>();
        else if (entries_.use_count() > 1)
            entries_ = std::make_shared<List>(*entries_);
        return *entries_;
    }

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
        entry.call = [](const Key& key) {
            void (T::*member)() = nullptr;
            std::memcpy(&member, key.method.data(), sizeof(member));
            (static_cast<T*>(key.object)->*member)();
        };
        return entry;
    }

    std::shared_ptr<List> entries_;
};

}  // namespace Engine
