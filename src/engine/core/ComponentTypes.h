#pragma once
// The engine's side of component registration: making components by type name.

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Component;

struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*factory)();
};

/// The registered type of this name, or nullptr.
const ComponentType* FindComponentType(std::string_view name);
/// The registered name of a component's class (or its compiler name if it is not registered).
std::string ComponentTypeName(const Component& component);

}  // namespace Engine
