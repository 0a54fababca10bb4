/*
 * Writes numbers as text with the current culture's separator, signs and non-finite names, without
 * grouping digits. The float functions copy the symbols, deal with NaN and infinity, and then
 * differ in rounding: the pattern form rounds twice in decimal, the fixed form rounds the float's
 * exact value once, and the default form uses the shortest digits that read back.
 */
#include "platform/Culture.h"

#include "engine/clock/CurrentCulture.h"
#include "engine/clock/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace Engine::Culture {
namespace {

using detail::DecimalDigits;
using detail::NumberSymbols;

// The pattern form reads a float to this many significant digits before rounding to the decimals.
constexpr int PatternSignificantDigits = 7;
// The default float text is scientific for 0.d1d2... x 10^scale with scale >= 10 (1E+09 and up) or
// scale < -3 (below 0.0001).
constexpr int ScientificFromScale = 10;
constexpr int ScientificBelowScale = -3;
constexpr int MaxDecimals = 99;

// An empty result means the value is finite, which the digit functions require.
std::optional<std::string> NonFiniteText(float value, const NumberSymbols& symbols) {
    if (std::isnan(value)) return symbols.notANumber;
    if (std::isinf(value)) return value < 0 ? symbols.minusSign + symbols.infinity : symbols.infinity;
    return std::nullopt;
}

// Places outside the stored digits are zeros. For 0.05 (digits "5", scale -1) the first decimal
// asks for index -1 and gets '0', the second gets '5'.
char DigitAt(const DecimalDigits& number, int index) {
    if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
    return number.digits[static_cast<std::size_t>(index)];
}

// The digits in plain form with at least one integer digit and exactly `decimals` decimals.
std::string PlainDigits(const DecimalDigits& number, int decimals, const NumberSymbols& symbols) {
    std::string out;
    if (number.scale > 0) {
        for (int i = 0; i < number.scale; ++i) out += DigitAt(number, i);
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += symbols.decimalSeparator;
        for (int k = 0; k < decimals; ++k) out += DigitAt(number, number.scale + k);
    }
    return out;
}

std::string ExponentText(int exponent, const NumberSymbols& symbols) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 2) digits.insert(0, "0");
    return "E" + (exponent < 0 ? symbols.minusSign : symbols.plusSign) + digits;
}

}  // namespace

// Rounding twice shows in the result: 2.675f is stored slightly below 2.675, but seven significant
// digits restore 2.675, and half up then gives 2.68 at two decimals. FixedPointText gives 2.67.
std::string PatternText(float value, int decimals) {
    NumberSymbols symbols = detail::CurrentSymbols();
    if (auto special = NonFiniteText(value, symbols)) return *special;
    decimals = std::clamp(decimals, 0, MaxDecimals);
    DecimalDigits number = detail::SignificantDigits(value, PatternSignificantDigits);
    detail::RoundHalfUpAt(number, number.scale + decimals);
    // A value rounded away to zero loses its sign, so -0.004 at two decimals is 0.00.
    std::string sign = number.negative && !number.digits.empty() ? symbols.minusSign : std::string();
    return sign + PlainDigits(number, decimals, symbols);
}

std::string FixedPointText(float value, int decimals) {
    NumberSymbols symbols = detail::CurrentSymbols();
    if (auto special = NonFiniteText(value, symbols)) return *special;
    decimals = std::clamp(decimals, 0, MaxDecimals);
    // The exact value of a float has at most 39 integer digits.
    std::vector<char> buffer(64 + static_cast<std::size_t>(decimals));
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                decimals);
    std::string out;
    for (const char* c = buffer.data(); c != result.ptr; ++c) {
        // Unlike in PatternText, the sign stays when only zeros remain: -0.004 at two decimals
        // keeps its minus.
        if (*c == '-') {
            out += symbols.minusSign;
        } else if (*c == '.') {
            out += symbols.decimalSeparator;
        } else {
            out += *c;
        }
    }
    return out;
}

std::string FloatText(float value) {
    NumberSymbols symbols = detail::CurrentSymbols();
    if (auto special = NonFiniteText(value, symbols)) return *special;
    DecimalDigits number = detail::ShortestDigits(value);
    // The sign bit decides, so negative zero is written with a minus.
    std::string out = number.negative ? symbols.minusSign : std::string();
    bool scientific = number.scale >= ScientificFromScale || number.scale < ScientificBelowScale;
    if (scientific) {
        // There is a first digit here, because zero has scale 0 and takes the plain form.
        out += number.digits.front();
        if (number.digits.size() > 1) out += symbols.decimalSeparator + number.digits.substr(1);
        // With one digit before the separator the exponent is one less than the scale: 1.5e10 has
        // digits "15" and scale 11, giving E+10.
        return out + ExponentText(number.scale - 1, symbols);
    }
    // 1234.5 has five digits and scale 4, so one decimal; 1200 has digits "12" and scale 4, so
    // none, and PlainDigits fills in the zeros.
    int decimals = std::max(0, static_cast<int>(number.digits.size()) - number.scale);
    return out + PlainDigits(number, decimals, symbols);
}

std::string IntegerText(long long value) {
    // The sign is cut from the text instead of negating the value, which would overflow for the
    // lowest long long.
    std::string digits = std::to_string(value);
    if (value >= 0) return digits;
    return detail::CurrentSymbols().minusSign + digits.substr(1);
}

}  // namespace Engine::Culture
