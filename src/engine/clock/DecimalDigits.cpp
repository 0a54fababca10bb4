/*
 * Breaks a finite float into decimal digits and a power of ten by parsing the scientific text that
 * std::to_chars writes, and rounds such digits afterwards. Rounding works on the digit characters
 * alone, so it adds no binary floating-point error. Trailing zeros are dropped after each step
 * that can leave them, which gives zero a single form.
 */
#include "engine/clock/DecimalDigits.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace Engine::Culture::detail {
namespace {

void DropTrailingZeros(DecimalDigits& number) {
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.digits.empty()) number.scale = 0;
}

// Reads to_chars' scientific form: [-]d[.ddd]e(+|-)xx.
DecimalDigits FromScientific(std::string_view text) {
    DecimalDigits number;
    if (!text.empty() && text.front() == '-') {
        number.negative = true;
        text.remove_prefix(1);
    }
    auto e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') number.digits += c;
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a minus sign but no plus, so with the plus left in, the exponent would
    // stay 0.
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The point moves from behind the first digit to before it: "1.25e+02" becomes digits "125"
    // with scale 3.
    number.scale = exponent + 1;
    DropTrailingZeros(number);
    return number;
}

// The value's digits in scientific form: the shortest that reads back without a precision, else
// that many digits after the first.
template <class... Precision>
DecimalDigits ScientificDigits(float value, Precision... precision) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                                precision...);
    return FromScientific(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

}  // namespace

DecimalDigits ShortestDigits(float value) { return ScientificDigits(value); }

// to_chars counts the digits after the point, so 7 significant digits ask for a precision of 6.
DecimalDigits SignificantDigits(float value, int count) { return ScientificDigits(value, count - 1); }

void RoundHalfUpAt(DecimalDigits& number, int position) {
    // The first digit lies at least one place beyond the rounding digit, so nothing can round up:
    // 0.04 (scale -1) at no decimals gives position -1.
    if (position < 0) {
        number.digits.clear();
        number.scale = 0;
        return;
    }
    auto keep = static_cast<std::size_t>(position);
    if (keep >= number.digits.size()) return;
    bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (up) {
        std::size_t i = keep;
        while (i > 0 && number.digits[i - 1] == '9') --i;
        // No digit is left to take the carry: 9.96 at position 2 keeps "99" and becomes "1" with
        // scale 2, which is 10.
        if (i == 0) {
            number.digits = "1";
            ++number.scale;
        } else {
            number.digits.resize(i);
            ++number.digits[i - 1];
        }
    }
    DropTrailingZeros(number);
}

}  // namespace Engine::Culture::detail
