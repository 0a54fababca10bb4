/*
 * Builds tank identifiers by drawing a random number and then appending six random letters, with
 * one draw for each letter.
 */
#include "persistence/IdGenerator.h"

#include "platform/Random.h"

namespace Tarnbolt {

const std::array<char, 6> IdGenerator::CharArr = {'g', 'l', 'a', 'b', 's', 'w'};

std::string IdGenerator::IdCreate() {
    std::string id = std::to_string(Engine::Random::Range(0, 999999));
    for (int i = 0; i < 6; ++i) {
        id += CharArr[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(CharArr.size())))];
    }
    return id;
}

}  // namespace Tarnbolt
