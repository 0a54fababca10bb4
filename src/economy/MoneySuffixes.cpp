/*
 * Builds the table in tier order, so an entry's index is its tier: "aa" lands at 5, "ba" at 31.
 */
#include "economy/MoneySuffixes.h"

namespace Tarnbolt {

std::vector<std::string> DefaultMoneySuffixes() {
    std::vector<std::string> suffixes = {"", "K", "M", "B", "T"};
    suffixes.reserve(suffixes.size() + 26 * 26);
    for (char first = 'a'; first <= 'z'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) suffixes.push_back(std::string{first, second});
    }
    return suffixes;
}

}  // namespace Tarnbolt
