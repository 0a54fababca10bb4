#pragma once
// Reads an amount of money as the game shows it ("1.10 K", "150 M", "2 ", "$3.50 aa", "1,10 K" in a
// culture with a decimal comma; with a power of ten "1.23e45", "123e42") into one number that compares
// across tiers: log10 of the amount.

#include <optional>
#include <string>
#include <vector>

namespace Bots {

/// log10 of the shown amount, with `suffixes[t]` meaning 1000^t and "e" with digits the power of ten;
/// nothing when the text is not an amount. A shown 0 gives minus infinity.
std::optional<double> ReadMoneyCaption(const std::string& caption, const std::vector<std::string>& suffixes);

}  // namespace Bots
