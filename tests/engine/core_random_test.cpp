/*
 * Seeds the engine's random generator and checks what it then gives: integers stay below their
 * upper bound, a range of zero width gives its single value, and equal seeds repeat a sequence.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random, FloatsCoverTheClosedRangeAndIntegersTheHalfOpenOne) {
    Engine::Random::Seed(42);
    float lowest = 10, highest = -10;
    std::set<int> integers;
    for (int i = 0; i < 20000; ++i) {
        float f = Engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        integers.insert(Engine::Random::Range(0, 6));
    }
    // The outer 0.01 is 0.5 percent of a span of 2, so about 100 of the 20000 draws should land
    // there.
    EXPECT_LT(lowest, -0.99f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(integers, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Engine::Random::Range(3, 3), 3);
    EXPECT_EQ(Engine::Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedGivesTheSameNumbers) {
    Engine::Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(Engine::Random::Range(0, 999999));
    Engine::Random::Seed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Engine::Random::Range(0, 999999), first[static_cast<std::size_t>(i)]);
}
