#pragma once
// The engine's memory for its many small objects: scene objects, components, routines. Objects of
// one size made one after the other sit side by side (engine/core/SmallObjectPool.h), so the
// frame's walks over them read memory in order.

#include <cstddef>
#include <new>

namespace Engine::detail {

/// From one pool the engine keeps for its whole run (main thread only), or the global operator new
/// under AddressSanitizer. `size` given back must be the size asked for.
void* AllocateEngineObject(std::size_t size);
void FreeEngineObject(void* memory, std::size_t size) noexcept;

/// A base that gives a class (and every class made from it) the engine's memory. Types aligned
/// beyond 16 bytes take the global operator new.
struct EngineAllocated {
    static void* operator new(std::size_t size) { return AllocateEngineObject(size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::size_t size) noexcept { FreeEngineObject(memory, size); }
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
        static_cast<void>(size);
        ::operator delete(memory, alignment);
    }
};

}  // namespace Engine::detail
