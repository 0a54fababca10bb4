#include "platform/Culture.h"

#include "engine/clock/CurrentCulture.h"

#include <unicode/parsepos.h>

#include <cmath>

namespace Engine::Culture {
namespace {

constexpr std::int64_t MicrosecondsPerMillisecond = 1000;

// Whole seconds of the reading as ICU's milliseconds (readings are formatted at UTC).
UDate ToIcuDate(DateTime reading) {
    std::int64_t micro = reading.MicrosecondsSince1970();
    std::int64_t seconds = micro / TimeSpan::MicrosecondsPerSecond;
    if (micro % TimeSpan::MicrosecondsPerSecond < 0) --seconds;
    return static_cast<UDate>(seconds) * 1000.0;
}

// The text with every run of digits written without leading zeros ("09:05:03" and "9:5:3" both
// give "9:5:3"). Other runtimes write some cultures' numeric fields unpadded; a text that differs
// from the culture's own only in this padding names the same reading and no other.
icu::UnicodeString WithoutLeadingZeros(const icu::UnicodeString& text) {
    icu::UnicodeString out;
    bool inDigits = false;
    bool leading = false;
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t c = text.charAt(i);
        const bool digit = c >= u'0' && c <= u'9';
        if (!digit) {
            if (inDigits && leading) out.append(u'0');  // the run was all zeros
            inDigits = false;
            out.append(c);
            continue;
        }
        if (!inDigits) {
            inDigits = true;
            leading = true;
        }
        if (leading && c == u'0') continue;
        leading = false;
        out.append(c);
    }
    if (inDigits && leading) out.append(u'0');
    return out;
}

}  // namespace

std::string DateTimeText(DateTime reading) {
    detail::LockedCulture culture;
    icu::UnicodeString text;
    culture->writer->format(ToIcuDate(reading), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    icu::UnicodeString input = detail::NormaliseForReading(
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))));
    if (input.isEmpty()) return std::nullopt;

    detail::LockedCulture culture;
    icu::ParsePosition position(0);
    UDate parsed = culture->reader->parse(input, position);
    if (position.getErrorIndex() != -1 || position.getIndex() != input.length() || !std::isfinite(parsed)) {
        return std::nullopt;
    }
    // The parser lets some variations through (a two-digit year for a four-digit field, any run
    // of white space where the pattern has a space); only the text the culture itself writes for
    // the reading is accepted, with or without the zeros that pad its numbers.
    icu::UnicodeString canonical;
    culture->reader->format(parsed, canonical);
    if (canonical != input && WithoutLeadingZeros(canonical) != WithoutLeadingZeros(input)) return std::nullopt;
    auto reading = DateTime::FromMicrosecondsSince1970(static_cast<std::int64_t>(parsed) * MicrosecondsPerMillisecond);
    if (reading.Year() < 1 || reading.Year() > 9999) return std::nullopt;
    return reading;
}

}  // namespace Engine::Culture
