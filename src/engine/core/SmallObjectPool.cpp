#include "engine/core/SmallObjectPool.h"

#include "platform/EngineAllocated.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TARNBOLT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNBOLT_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(TARNBOLT_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define TARNBOLT_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TARNBOLT_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define TARNBOLT_POISON(address, size) ((void)(address), (void)(size))
#define TARNBOLT_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Engine {

static_assert(SmallObjectPool::kChunkBytes % SmallObjectPool::kLargest == 0);

SmallObjectPool::~SmallObjectPool() {
    // The chunks go back poisoned or not as the sanitizer expects of memory it did not hand out.
    for (auto& chunk : chunks_) TARNBOLT_UNPOISON(chunk.get(), kChunkBytes);
}

void* SmallObjectPool::Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    // Rounds up to whole granules: 40 bytes gives class index 2 and slots of 48 bytes.
    const std::size_t slotBytes = (ClassIndex(size) + 1) * kGranule;
    SizeClass& sizeClass = classes_[ClassIndex(size)];
    if (FreeSlot* slot = sizeClass.freeSlots) {
        // The link to the next free slot lies inside the slot, so the slot must be unpoisoned
        // before it is read.
        TARNBOLT_UNPOISON(slot, slotBytes);
        sizeClass.freeSlots = slot->next;
        return slot;
    }
    // Also true for a class never used, whose two pointers are both null.
    if (sizeClass.fresh == sizeClass.freshEnd) return Refill(sizeClass, slotBytes);
    void* slot = sizeClass.fresh;
    sizeClass.fresh += slotBytes;
    TARNBOLT_UNPOISON(slot, slotBytes);
    return slot;
}

void* SmallObjectPool::Refill(SizeClass& sizeClass, std::size_t slotBytes) {
    // operator new[] of std::byte aligns to the default new alignment: 16 on the desktop's targets, 8
    // on wasm32, where the chunk is a granule longer and its slots start at its first granule boundary.
    constexpr std::size_t kSlack = __STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kGranule ? 0 : kGranule;
    chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunkBytes + kSlack));
    std::byte* chunk = chunks_.back().get();
    if constexpr (kSlack > 0) chunk += (kGranule - reinterpret_cast<std::uintptr_t>(chunk) % kGranule) % kGranule;
    const std::size_t usable = kChunkBytes - kChunkBytes % slotBytes;
    sizeClass.fresh = chunk + slotBytes;
    sizeClass.freshEnd = chunk + usable;
    TARNBOLT_POISON(sizeClass.fresh, usable - slotBytes);
    return chunk;
}

void SmallObjectPool::Free(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(memory);
        return;
    }
    const std::size_t slotBytes = (ClassIndex(size) + 1) * kGranule;
    SizeClass& sizeClass = classes_[ClassIndex(size)];
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = sizeClass.freeSlots;
    sizeClass.freeSlots = slot;
    // Comes last, as the link has to be written while the slot may still be touched.
    TARNBOLT_POISON(slot, slotBytes);
}

namespace detail {

#if defined(TARNBOLT_ADDRESS_SANITIZER)
void* AllocateEngineObject(std::size_t size) { return ::operator new(size); }
void FreeEngineObject(void* memory, std::size_t size) noexcept { static_cast<void>(size); ::operator delete(memory); }
#else
namespace {
// Never destroyed: objects freed while static objects are torn down still find it.
SmallObjectPool& EnginePool() {
    static SmallObjectPool* pool = new SmallObjectPool();
    return *pool;
}
}  // namespace
void* AllocateEngineObject(std::size_t size) { return EnginePool().Allocate(size); }
void FreeEngineObject(void* memory, std::size_t size) noexcept { EnginePool().Free(memory, size); }
#endif

}  // namespace detail

}  // namespace Engine
