#pragma once
// Readable type names for messages.

#include <string>

namespace Engine {

/// The source-code spelling of a compiler type name (typeid(...).name()), namespaces included,
/// e.g. "Engine::BoxCollider2D"; the name as given when it cannot be read.
std::string DemangledName(const char* compilerName);

}  // namespace Engine
