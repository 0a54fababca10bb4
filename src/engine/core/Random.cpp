#include "platform/Random.h"

#include <cstdint>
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
    // Multiply and shift with rejection (Lemire's method), written out rather than left to
    // std::uniform_int_distribution, whose draws differ between standard libraries: this is the draw
    // libstdc++ makes from a 32-bit generator, so every build of the game makes the same one.
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t product = static_cast<std::uint64_t>(Generator()()) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Generator()()) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace Engine
