/*
 * Reads a date and time of fixed width, such as 2026-01-02T09:05:03, into a DateTime. Length and
 * separators are checked before the digits, and the six numbers then go to DateTime::FromParts,
 * whose result is returned unchanged.
 */
#include "engine/clock/ClockControl.h"

#include <cstddef>

namespace Engine::Clock {
namespace {

// Reads exactly `width` decimal digits at `at`.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t width, int& value) {
    if (at + width > text.size()) return false;
    // On failure value may hold the digits read so far, so it counts only after a true result.
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> ParseLocalIso(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    constexpr std::size_t length = 19;
    // The exact length makes every fixed index below valid and turns away a fraction or zone
    // suffix.
    if (text.size() != length) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

}  // namespace Engine::Clock
