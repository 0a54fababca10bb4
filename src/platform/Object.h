#pragma once
// Objects of the scene (scene objects and their components) and the handles that refer to them.
//
// The scene owns every object. Everything else holds a Ref, which tests empty once its object has
// been removed (removal takes effect at the end of the frame). Using an empty Ref throws
// MissingReference; the frame loop catches it at the callback that used it and logs a warning, so a
// stale reference costs one callback, never the process.

#include "platform/EngineAllocated.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Engine {

struct MissingReference : std::logic_error {
    using std::logic_error::logic_error;
};

/// Shared between an object and the Refs to it; outlives the object.
struct Liveness {
    bool alive = true;
};

/// Made in the engine's memory (platform/EngineAllocated.h), as are the classes made from it.
class Object : public detail::EngineAllocated {
public:
    Object() : life_(std::make_shared<Liveness>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<Liveness>& Life() const { return life_; }

protected:
    /// Called by the scene when the removal takes effect, before the object is freed.
    void MarkRemoved() { life_->alive = false; }

private:
    std::shared_ptr<Liveness> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), life_(object ? object->Life() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or nullptr once it has been removed (or if the Ref was never set).
    T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    /// Two Refs are equal when they name the same living object, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    void Reset() {
        object_ = nullptr;
        life_.reset();
    }

private:
    T& Deref() const {
        T* object = Get();
        if (!object) throw MissingReference("a reference to a removed or unset object was used");
        return *object;
    }

    T* object_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace Engine
