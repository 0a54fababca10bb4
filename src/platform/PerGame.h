#pragma once
// A value that belongs to one game, not to the program: a class-level single instance, the save
// records every component reads, a notification, a counter. The game's objects set and use it while
// they live; Engine::ResetGameState() sets every such value back to what it was at the program's
// start, so that a game started again in the same process (Application::RequestRestart) finds them
// as a new process would.
//
// Only for variables of static storage (class-level fields, namespace-scope and function-local
// statics): each registers itself once, when it is made, and stays registered for the program's
// life. A copy is a plain value, not registered. A value of class type is that class, so it is used
// as one (`DataManager::data->Money`, `hangarData.size()`); a scalar converts to a reference to it.

#include <type_traits>
#include <utility>

namespace Engine {

namespace detail {
void RegisterPerGame(void* value, void (*reset)(void* value));
}

/// Sets every PerGame value back to its first value. Call only between games: after the scene
/// that used them has been torn down, before the next one is built.
void ResetGameState();

template <class T, bool = std::is_class_v<T>>
class PerGame : public T {
public:
    PerGame() {
        detail::RegisterPerGame(this, [](void* value) { static_cast<T&>(*static_cast<PerGame*>(value)) = T{}; });
    }
    PerGame(const PerGame& other) : T(other) {}
    PerGame& operator=(T value) {
        static_cast<T&>(*this) = std::move(value);
        return *this;
    }
    template <class U>
    PerGame& operator=(U&& value) {
        static_cast<T&>(*this) = std::forward<U>(value);
        return *this;
    }
    PerGame& operator=(const PerGame& other) {
        static_cast<T&>(*this) = static_cast<const T&>(other);
        return *this;
    }
};

template <class T>
class PerGame<T, false> {
public:
    explicit PerGame(T first = T{}) : value_(first), first_(first) {
        detail::RegisterPerGame(this, [](void* value) {
            auto* self = static_cast<PerGame*>(value);
            self->value_ = self->first_;
        });
    }
    PerGame(const PerGame& other) : value_(other.value_), first_(other.first_) {}
    PerGame& operator=(T value) {
        value_ = value;
        return *this;
    }
    PerGame& operator=(const PerGame& other) { return *this = other.value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }

private:
    T value_;
    T first_;
};

}  // namespace Engine
