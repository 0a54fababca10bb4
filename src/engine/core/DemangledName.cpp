/*
 * Asks the C++ runtime for a readable type name, falling back to the given one.
 */
#include "engine/core/DemangledName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

std::string DemangledName(const char* compilerName) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(compilerName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : compilerName;
    // The runtime allocates the result with malloc; it is freed only after being copied.
    std::free(demangled);
    return name;
}

}  // namespace Engine
