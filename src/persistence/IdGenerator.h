#pragma once
// Identifiers for bought tanks: 1 to 6 decimal digits (a number below 999999, no leading zeros)
// followed by six letters drawn from CharArr. Nothing checks that an identifier is unique.

#include <array>
#include <string>

namespace Tarnbolt {

class IdGenerator {
public:
    static const std::array<char, 6> CharArr;

    /// A new identifier from the game's random numbers, e.g. "40217gsablw".
    static std::string IdCreate();
};

}  // namespace Tarnbolt
