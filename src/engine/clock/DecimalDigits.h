#pragma once
// The decimal digits of a float, as number texts are built from them.

#include <string>

namespace Engine::Culture::detail {

/// value = 0.d1 d2 d3 ... × 10^scale, with `digits` = "d1d2d3..." free of trailing zeros. Zero has
/// no digits and scale 0. `negative` is the sign bit, so negative zero is negative.
struct DecimalDigits {
    std::string digits;
    int scale = 0;
    bool negative = false;
};

/// The fewest digits that read back as the same float. The value must be finite.
DecimalDigits ShortestDigits(float value);

/// The value correctly rounded to `count` significant digits (count from 1 to 9). Finite values only.
DecimalDigits SignificantDigits(float value, int count);

/// Keeps the digits before `position` (counted from d1; may be 0 or negative) and rounds by the
/// first digit dropped, 5 and above going up. A value rounded away entirely becomes zero.
void RoundHalfUpAt(DecimalDigits& number, int position);

}  // namespace Engine::Culture::detail
