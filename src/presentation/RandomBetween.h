#pragma once
// A uniform draw between two bounds given in either order, as the scenery's boxes and delays need:
// a box of negative size or a delay bound below its floor still spreads the values between the two.

#include "platform/Random.h"

#include <algorithm>

namespace Decoration::Tarnbolt {

inline float RandomBetween(float a, float b) { return Engine::Random::Range(std::min(a, b), std::max(a, b)); }

}  // namespace Decoration::Tarnbolt
