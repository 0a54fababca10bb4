#pragma once
// Components are made by type name when content is loaded. Each component class registers itself
// once, in its .cpp file:
//
//     ENGINE_COMPONENT(HangarManager);
//
// The name in content files is the class name without namespaces.

#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace Engine {

class Component;

namespace detail {
bool RegisterComponentType(std::string_view name, const std::type_info& type, std::unique_ptr<Component> (*factory)());
}

}  // namespace Engine

#define ENGINE_COMPONENT(Type)                                                                            \
    [[maybe_unused]] static const bool engineRegistered_##Type = ::Engine::detail::RegisterComponentType( \
        #Type, typeid(Type),                                                                              \
        []() -> std::unique_ptr<::Engine::Component> { return ::Engine::detail::MakeComponent<Type>(); })
