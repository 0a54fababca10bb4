/*
 * Holds one message for the whole program behind a mutex, so threads may set and read it.
 */
#include "platform/Application.h"

#include <mutex>
#include <utility>

namespace Engine::Application {
namespace {

struct UnsavedProgressState {
    std::mutex mutex;
    std::string message;
};

UnsavedProgressState& State() {
    static UnsavedProgressState state;
    return state;
}

}  // namespace

void SetUnsavedProgress(std::string message) {
    std::lock_guard lock(State().mutex);
    State().message = std::move(message);
}

std::string UnsavedProgress() {
    std::lock_guard lock(State().mutex);
    // Returned as a copy, made before the lock is released.
    return State().message;
}

}  // namespace Engine::Application
