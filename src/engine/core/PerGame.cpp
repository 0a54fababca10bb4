#include "platform/PerGame.h"

#include <vector>

namespace Engine {
namespace {

struct Registered {
    void* value;
    void (*reset)(void*);
};

// Filled as the program's per-game values are made, and never changed after that.
std::vector<Registered>& RegisteredValues() {
    static std::vector<Registered> values;
    return values;
}

}  // namespace

void detail::RegisterPerGame(void* value, void (*reset)(void* value)) { RegisteredValues().push_back({value, reset}); }

void ResetGameState() {
    for (const Registered& registered : RegisteredValues()) registered.reset(registered.value);
}

}  // namespace Engine
