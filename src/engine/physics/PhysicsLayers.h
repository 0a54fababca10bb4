#pragma once
// The physics layers' names, one table for the whole program as the content declares it. Content
// loading sets it before it reads any collider; code that makes colliders itself (tests) sets it too.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::PhysicsLayers {

/// Sets the layers after "Default", in index order. Throws std::invalid_argument for an empty or
/// repeated name or more than kMaxLayers layers in all, and leaves the table as it was.
void Define(const std::vector<std::string>& names);

struct Filter {
    std::uint16_t category;
    std::uint16_t mask;
};
/// The bits of a layer and of a set of layers (empty: all); names that are no layer count as none.
Filter FilterFor(const std::string& layer, const std::vector<std::string>& collidesWith);

}  // namespace Engine::PhysicsLayers
