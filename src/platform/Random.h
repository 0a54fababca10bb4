#pragma once
// The game's one random number generator. Headless runs seed it (--seed) so that runs repeat.

#include <cstdint>

namespace Engine::Random {

/// A float uniformly distributed over the closed range [min, max].
float Range(float min, float max);

/// An integer uniformly distributed over the half-open range [min, max); returns min when max <= min.
int Range(int min, int max);

void Seed(std::uint32_t seed);

}  // namespace Engine::Random
