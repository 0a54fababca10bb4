#pragma once
// The suffix table used until content sets the money manager's own: "" for units, then "K", "M",
// "B", "T", then two letters "aa", "ab", ... "zz". 681 tiers, that is amounts up to 10^2043, far
// beyond what months of play reach.

#include <string>
#include <vector>

namespace Tarnbolt {

std::vector<std::string> DefaultMoneySuffixes();

}  // namespace Tarnbolt
