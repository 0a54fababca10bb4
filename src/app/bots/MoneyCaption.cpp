#include "app/bots/MoneyCaption.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Bots {
namespace {

std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::optional<double> ReadMoneyCaption(const std::string& caption, const std::vector<std::string>& suffixes) {
    std::string text = Trimmed(caption);
    if (!text.empty() && text.front() == '$') text.erase(0, 1);
    // The number runs up to the first character that cannot be part of it; the rest is the suffix.
    std::size_t numberEnd = 0;
    while (numberEnd < text.size()) {
        const char c = text[numberEnd];
        const bool exponentSign = (c == '+' || c == '-') && numberEnd > 0 && (text[numberEnd - 1] == 'E');
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != ',' && c != 'E' && !exponentSign) break;
        ++numberEnd;
    }
    std::string number = text.substr(0, numberEnd);
    if (number.empty()) return std::nullopt;
    for (char& c : number)
        if (c == ',') c = '.';
    char* parsedEnd = nullptr;
    const double mantissa = std::strtod(number.c_str(), &parsedEnd);
    if (parsedEnd != number.c_str() + number.size() || mantissa < 0) return std::nullopt;

    const std::string suffix = Trimmed(text.substr(numberEnd));
    for (std::size_t tier = 0; tier < suffixes.size(); ++tier) {
        if (suffixes[tier] != suffix) continue;
        return std::log10(mantissa) + 3.0 * static_cast<double>(tier);
    }
    // The notations with a power of ten write "e" and its exponent where letters have the suffix.
    if (suffix.size() > 1 && suffix.front() == 'e' && suffix.find_first_not_of("0123456789", 1) == std::string::npos &&
        suffix.size() < 12)
        return std::log10(mantissa) + std::strtod(suffix.c_str() + 1, nullptr);
    return std::nullopt;
}

}  // namespace Bots
