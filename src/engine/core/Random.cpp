#include "platform/Random.h"

#include <random>

namespace Engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // Drawn over [0, 1] inclusive so that both ends of the closed range can come up.
    std::uint32_t bits = Generator()();
    double unit = static_cast<double>(bits) / static_cast<double>(std::mt19937::max());
    float value = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    return value > max ? max : value;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(Generator());
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace Engine
