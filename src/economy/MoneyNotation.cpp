#include "economy/MoneyNotation.h"

#include "platform/Culture.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace Tarnbolt {
namespace {

struct Named {
    MoneyNotation notation;
    std::string_view name;
    std::string_view caption;
};

// In the order the settings step through them.
constexpr std::array<Named, 3> kNotations = {{
    {MoneyNotation::Letters, "letters", "Letters"},
    {MoneyNotation::Scientific, "scientific", "Scientific"},
    {MoneyNotation::Engineering, "engineering", "Engineering"},
}};

const Named& Entry(MoneyNotation notation) {
    for (const Named& entry : kNotations)
        if (entry.notation == notation) return entry;
    return kNotations[0];
}

/// The power of ten of a value's first digit, for a value of 1 or more: 0 for 1 … 9.99, 2 for 150.
int DecimalExponent(float value) {
    const double exact = value;
    int exponent = static_cast<int>(std::floor(std::log10(exact)));
    if (std::pow(10.0, exponent) > exact) --exponent;
    if (std::pow(10.0, exponent + 1) <= exact) ++exponent;
    return exponent;
}

}  // namespace

std::string_view NotationName(MoneyNotation notation) { return Entry(notation).name; }

std::optional<MoneyNotation> NotationNamed(std::string_view name) {
    for (const Named& entry : kNotations)
        if (entry.name == name) return entry.notation;
    return std::nullopt;
}

std::string_view NotationCaption(MoneyNotation notation) { return Entry(notation).caption; }

MoneyNotation NextNotation(MoneyNotation notation) {
    for (std::size_t i = 0; i < kNotations.size(); ++i)
        if (kNotations[i].notation == notation) return kNotations[(i + 1) % kNotations.size()].notation;
    return kNotations[0].notation;
}

std::string MantissaDigits(float money) {
    if (std::fmod(money, 1.0f) != 0) return Engine::Culture::PatternText(money, 2);
    return Engine::Culture::FloatText(money);
}

std::string PowerOfTenText(TieredMoney amount, MoneyNotation notation) {
    if (amount.Money < 0) return "-" + PowerOfTenText({-amount.Money, amount.Tier}, notation);
    float money = amount.Money;
    std::int64_t tier = amount.Tier;
    // A mantissa below 1 (an emptied wallet keeps its tier for a while) is the same amount a tier lower.
    while (money > 0 && money < 1 && tier > 0) {
        money *= 1000;
        --tier;
    }
    if (money == 0) return MantissaDigits(0);
    if (tier == 0 && money < 1000) {
        std::string digits = MantissaDigits(money);
        if (digits != Engine::Culture::PatternText(1000.0f, 2)) return digits;
        money = 1;  // rounds to 1000: written as 1.00e3
        tier = 1;
    }

    const int firstDigit = DecimalExponent(money);
    const bool engineering = notation == MoneyNotation::Engineering;
    // The coefficient's own power of ten moves into the exponent: all of it (scientific), or down to
    // a multiple of three (engineering; none for a mantissa below 1000).
    const int shift = engineering ? firstDigit - firstDigit % 3 : firstDigit;
    std::int64_t exponent = 3 * tier + shift;
    const float coefficient = static_cast<float>(static_cast<double>(money) / std::pow(10.0, shift));

    // Three significant digits: 1.23, 12.3, 123.
    const int decimals = coefficient < 10 ? 2 : coefficient < 100 ? 1 : 0;
    std::string digits = Engine::Culture::PatternText(coefficient, decimals);
    const float roundedUpTo = std::pow(10.0f, static_cast<float>(3 - decimals));
    if (digits == Engine::Culture::PatternText(roundedUpTo, decimals)) {
        // 9.996 reads 10.00: one decimal fewer, or the next exponent when none is left or the
        // coefficient may not reach 10.
        if (engineering && decimals > 0) {
            digits = Engine::Culture::PatternText(coefficient, decimals - 1);
        } else {
            digits = Engine::Culture::PatternText(1.0f, 2);
            exponent += engineering ? 3 : 1;
        }
    }
    return digits + "e" + Engine::Culture::IntegerText(exponent);
}

}  // namespace Tarnbolt
