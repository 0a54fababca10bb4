// The pool the engine makes its small objects in: where it puts them, when it reuses memory, and
// what AddressSanitizer sees of freed slots.
#include "engine/core/Scene.h"
#include "engine/core/SmallObjectPool.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define POOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_ASAN 1
#endif
#endif
#if defined(POOL_TEST_ASAN)
#include <sanitizer/asan_interface.h>
#endif

using namespace Engine;

namespace {

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

class PoolSizes : public testing::TestWithParam<std::size_t> {};

TEST_P(PoolSizes, ObjectsMadeInARowSitSideBySideAndAligned) {
    const std::size_t size = GetParam();
    const std::size_t slot = (size + 15) / 16 * 16;
    SmallObjectPool pool;
    std::vector<void*> made;
    for (int i = 0; i < 50; ++i) {
        made.push_back(pool.Allocate(size));
        std::memset(made.back(), 0xAB, size);  // the whole size is usable
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(Address(made[i]) % 16, 0u) << "object " << i;
        // Within a chunk each object follows the one before; a new chunk starts elsewhere.
        if (i > 0 && (i % (SmallObjectPool::kChunkBytes / slot)) != 0) {
            EXPECT_EQ(Address(made[i]) - Address(made[i - 1]), slot) << "object " << i;
        }
    }
    for (void* p : made) pool.Free(p, size);
}
INSTANTIATE_TEST_SUITE_P(SmallObjectPool, PoolSizes, testing::Values(1, 16, 17, 72, 80, 216, 512));

TEST(SmallObjectPool, AFreedSlotIsHandedOutNextForItsOwnSizeOnly) {
    SmallObjectPool pool;
    void* first = pool.Allocate(80);
    void* second = pool.Allocate(80);
    pool.Free(first, 80);
    void* otherSize = pool.Allocate(48);
    EXPECT_NE(otherSize, first);
    EXPECT_EQ(pool.Allocate(80), first);
    EXPECT_NE(pool.Allocate(80), second);  // not freed: still in use
    pool.Free(otherSize, 48);
}

TEST(SmallObjectPool, SizesAboveTheLargestClassTakeNoChunk) {
    SmallObjectPool pool;
    void* large = pool.Allocate(SmallObjectPool::kLargest + 1);
    std::memset(large, 0, SmallObjectPool::kLargest + 1);
    EXPECT_EQ(pool.ChunkCount(), 0u);
    pool.Free(large, SmallObjectPool::kLargest + 1);
    void* small = pool.Allocate(SmallObjectPool::kLargest);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    pool.Free(small, SmallObjectPool::kLargest);
}

TEST(SmallObjectPool, SlotsNotHandedOutArePoisonedUnderTheAddressSanitizer) {
#if defined(POOL_TEST_ASAN)
    SmallObjectPool pool;
    auto* object = static_cast<char*>(pool.Allocate(64));
    EXPECT_FALSE(__asan_region_is_poisoned(object, 64));
    EXPECT_TRUE(__asan_address_is_poisoned(object + 64));  // the next slot, never handed out
    pool.Free(object, 64);
    EXPECT_TRUE(__asan_address_is_poisoned(object));
    EXPECT_EQ(pool.Allocate(64), object);
    EXPECT_FALSE(__asan_region_is_poisoned(object, 64));
    pool.Free(object, 64);
#else
    GTEST_SKIP() << "built without AddressSanitizer";
#endif
}

// Of a size in the pool's largest class, which no other object of the tests takes: the run of slots
// is this test's alone.
struct Packed : Component {
    std::array<char, SmallObjectPool::kLargest - sizeof(Component)> payload{};
    void Update() override { ++payload[0]; }
};
static_assert(sizeof(Packed) > SmallObjectPool::kLargest - SmallObjectPool::kGranule &&
              sizeof(Packed) <= SmallObjectPool::kLargest);

TEST(SmallObjectPool, ComponentsOfOneClassAddedInARowSitSideBySide) {
#if defined(POOL_TEST_ASAN)
    GTEST_SKIP() << "under AddressSanitizer the engine's objects take the global operator new";
#else
    Scene scene;
    std::vector<Ref<Packed> > added;
    for (int i = 0; i < 20; ++i) added.emplace_back(&CreateObject("packed").AddComponent<Packed>());
    int adjacent = 0;
    for (std::size_t i = 1; i < added.size(); ++i)
        if (Address(added[i].Get()) - Address(added[i - 1].Get()) == SmallObjectPool::kLargest) ++adjacent;
    EXPECT_GE(adjacent, static_cast<int>(added.size()) - 2) << "at most one step to a new chunk";

    // Removed, their memory goes to the next ones of the size; the old handles stay empty.
    std::set<const void*> places;
    for (auto& ref : added) {
        places.insert(ref.Get());
        Destroy(ref->Owner());
    }
    scene.RunFrame(1.0f / 60);
    Packed& next = CreateObject("next").AddComponent<Packed>();
    EXPECT_TRUE(places.contains(&next));
    for (auto& ref : added) EXPECT_FALSE(ref);
#endif
}

}  // namespace
