/*
 * Maps layer names to bits of Box2D's 16-bit collision filters: a name's position in the table is
 * its bit number, and "Default" holds bit 0. Redefining the table affects only filters computed
 * afterwards.
 */
#include "engine/physics/PhysicsLayers.h"

#include "platform/Physics.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::PhysicsLayers {

namespace {
std::vector<std::string>& Table() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int IndexOf(std::string_view name) {
    const auto& names = Table();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

const std::vector<std::string>& Names() { return Table(); }

void Define(const std::vector<std::string>& names) {
    // Starting with "Default" makes a list that names it again fail as a duplicate.
    std::vector<std::string> table{"Default"};
    for (const std::string& name : names) {
        if (name.empty()) throw std::invalid_argument("a physics layer's name may not be empty");
        if (std::find(table.begin(), table.end(), name) != table.end())
            throw std::invalid_argument("the physics layer '" + name + "' is named twice");
        table.push_back(name);
    }
    if (static_cast<int>(table.size()) > kMaxLayers)
        throw std::invalid_argument("at most " + std::to_string(kMaxLayers - 1) + " physics layers besides Default");
    Table() = std::move(table);
}

// With layers A and B defined, A is bit 1 and B is bit 2, so a set of both gives the mask 2 | 4 =
// 6. A set holding only unknown names gives 0, while an empty set gives 0xFFFF.
Filter FilterFor(const std::string& layer, const std::vector<std::string>& collidesWith) {
    auto bit = [](const std::string& name) -> std::uint16_t {
        int index = IndexOf(name);
        return index < 0 ? std::uint16_t{0} : static_cast<std::uint16_t>(1u << index);
    };
    std::uint16_t mask = collidesWith.empty() ? std::uint16_t{0xFFFF} : std::uint16_t{0};
    for (const std::string& name : collidesWith) mask = static_cast<std::uint16_t>(mask | bit(name));
    return {bit(layer), mask};
}

}  // namespace Engine::PhysicsLayers
