#pragma once
// How amounts of money are written. With letters (the default) an amount carries the suffix of its
// tier: "1.50 aa". With a power of ten it carries its exponent instead: scientific notation puts one
// digit before the point ("1.50e15", "1.23e17"), engineering notation keeps the exponent a multiple
// of three ("1.50e15", "123e15"); both show three significant digits, and amounts below 1000 as
// letters show them, without the suffix. Only texts change: amounts are held and computed as tiered
// money whatever the notation.

#include "economy/TieredMoney.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tarnbolt {

enum class MoneyNotation { Letters, Scientific, Engineering };

/// The name the side file keeps: "letters", "scientific", "engineering".
std::string_view NotationName(MoneyNotation notation);
/// The notation of that name; nothing for any other text.
std::optional<MoneyNotation> NotationNamed(std::string_view name);
/// What the settings call it: "Letters", "Scientific", "Engineering".
std::string_view NotationCaption(MoneyNotation notation);
/// The notation after it, the last followed by the first.
MoneyNotation NextNotation(MoneyNotation notation);

/// The digits letters show for a mantissa: two decimals in the culture's form when it has a fraction
/// ("2.50"), else the plain float text ("150").
std::string MantissaDigits(float money);

/// An amount (its tier inside the suffix table, as the pair normalisation leaves it) with a power of ten
/// in the scientific or engineering notation: "1.23e45", "123e42"; "250", "2.50" below 1000. What
/// rounds up to the next power of ten is written as that power ("1.00e6" for 999.996 K).
std::string PowerOfTenText(TieredMoney amount, MoneyNotation notation);

}  // namespace Tarnbolt
