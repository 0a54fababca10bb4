/*
 * Keeps the table of component types in both directions: from a name to its factory, and from a
 * C++ type to its registered name.
 */
#include "engine/core/ComponentTypes.h"

#include "engine/core/DemangledName.h"
#include "platform/Component.h"
#include "platform/ComponentTypes.h"

#include <map>
#include <typeindex>
#include <unordered_map>

namespace Engine {
namespace {

struct Registry {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, ComponentType, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOfType;
};

// Created on first use, so registrations that run during static initialisation find it ready
// whatever the order of the source files.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool detail::RegisterComponentType(std::string_view name, const std::type_info& type,
                                   std::unique_ptr<Component> (*factory)()) {
    auto& registry = TheRegistry();
    // Registering a name again replaces its factory in place; pointers from FindComponentType stay
    // valid because map entries do not move.
    registry.byName[std::string(name)] = ComponentType{std::string(name), factory};
    registry.nameOfType[std::type_index(type)] = std::string(name);
    return true;
}

const ComponentType* FindComponentType(std::string_view name) {
    auto& byName = TheRegistry().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

std::string ComponentTypeName(const Component& component) {
    auto& names = TheRegistry().nameOfType;
    // typeid on the reference gives the object's actual class, not Component.
    auto it = names.find(std::type_index(typeid(component)));
    return it != names.end() ? it->second : DemangledName(typeid(component).name());
}

}  // namespace Engine
