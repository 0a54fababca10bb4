#pragma once
// An amount of tiered money: Money × 1000^Tier. The holder that the pair normalisation returns;
// callers read the two entries and keep them in their own fields.

#include <cstdint>

namespace Tarnbolt {

struct TieredMoney {
    float Money = 0;
    std::int32_t Tier = 0;
};

}  // namespace Tarnbolt
