/*
 * Checks and repairs UTF-8 text one sequence at a time. Both public functions advance by the
 * length a shared helper measures; on 0 the check stops, while the repair substitutes one byte and
 * goes on.
 */
#include "persistence/Utf8.h"

#include <cstdint>

namespace Tarnbolt {
namespace {

// The length of the well-formed sequence that starts at text[i], or 0 if none does.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t extra;
    std::uint32_t codePoint;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        extra = 1;
        codePoint = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        extra = 2;
        codePoint = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        extra = 3;
        codePoint = lead & 0x07;
    } else {
        // Continuation bytes, 0xc0 and 0xc1 (overlong only) and 0xf5 upwards cannot lead.
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this also keeps the loop's reads in
    // bounds.
    if (text.size() - i <= extra) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        codePoint = codePoint << 6 | (byte(i + k) & 0x3f);
    }
    // The bytes e0 80 80 decode to 0, below 0x800, so they are overlong.
    if ((extra == 2 && codePoint < 0x800) || (extra == 3 && codePoint < 0x10000) || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        return 0;
    }
    return extra + 1;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            valid.append("\xef\xbf\xbd");
            // Skipping just one byte keeps a valid character after a broken lead: e2 41 becomes
            // U+FFFD, then A.
            ++i;
        } else {
            valid.append(text.substr(i, length));
            i += length;
        }
    }
    return valid;
}

}  // namespace Tarnbolt
