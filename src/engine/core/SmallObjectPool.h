#pragma once
// Memory for the engine's many small objects (components, scene objects, routine frames and their
// states), handed out so that objects of one size made one after the other sit side by side: a walk
// over them in the order they were made reads memory in order instead of jumping between blocks.
//
// Each size, rounded up to 16 bytes, has its own run of slots cut from 64 KiB chunks. A freed slot
// goes to its size's free list and is handed out next. Chunks are kept until the pool ends: the
// memory a pool holds is the most it ever held at once. Sizes above kLargest, or alignments above
// 16 bytes, go to the global operator new.
//
// Not thread safe: the engine makes and frees its objects on the main thread.
//
// Under AddressSanitizer every slot that is not handed out is poisoned, so a read of a freed object
// is reported until its slot is handed out again. The engine's objects take the global operator new
// there instead (platform/EngineAllocated.h), which keeps the sanitizer's own delay before reuse.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class SmallObjectPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    SmallObjectPool() = default;
    ~SmallObjectPool();
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;

    /// Memory for an object of `size` bytes, aligned to 16; never nullptr (throws std::bad_alloc).
    void* Allocate(std::size_t size);
    /// Gives back what Allocate(size) handed out, with the same size.
    void Free(void* memory, std::size_t size) noexcept;

    /// Chunks taken so far (for tests and benchmarks).
    std::size_t ChunkCount() const { return chunks_.size(); }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct SizeClass {
        FreeSlot* freeSlots = nullptr;  // most recently freed first
        std::byte* fresh = nullptr;     // slots never handed out, up to freshEnd
        std::byte* freshEnd = nullptr;
    };
    static std::size_t ClassIndex(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    void* Refill(SizeClass& sizeClass, std::size_t slotBytes);

    std::array<SizeClass, kLargest / kGranule> classes_{};
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
};

}  // namespace Engine
