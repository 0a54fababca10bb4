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

// Whether text is the culture's own text `canonical` with some one- or two-digit numbers written
// with or without a padding zero ("9:05:03" for "09:05:03", "2026/01/02" for "2026/1/2"), as other
// runtimes write some cultures' fields. Nothing else may differ: longer numbers such as the year
// keep their digits exactly, so no text can name a reading other than the one it was written for.
bool IsOtherPadding(const icu::UnicodeString& text, const icu::UnicodeString& canonical) {
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto run = [&](const icu::UnicodeString& s, int32_t from) {
        int32_t end = from;
        while (end < s.length() && isDigit(s.charAt(end))) ++end;
        return s.tempSubStringBetween(from, end);
    };
    int32_t t = 0;
    int32_t c = 0;
    while (t < text.length() && c < canonical.length()) {
        if (!isDigit(canonical.charAt(c)) || !isDigit(text.charAt(t))) {
            if (text.charAt(t) != canonical.charAt(c)) return false;
            ++t;
            ++c;
            continue;
        }
        const icu::UnicodeString ours = run(text, t);
        const icu::UnicodeString theirs = run(canonical, c);
        const auto padded = [](const icu::UnicodeString& two, const icu::UnicodeString& one) {
            return two.length() == 2 && one.length() == 1 && two.charAt(0) == u'0' && two.charAt(1) == one.charAt(0);
        };
        if (ours != theirs && !padded(ours, theirs) && !padded(theirs, ours)) return false;
        t += ours.length();
        c += theirs.length();
    }
    return t == text.length() && c == canonical.length();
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
    if (canonical != input && !IsOtherPadding(input, canonical)) return std::nullopt;
    auto reading = DateTime::FromMicrosecondsSince1970(static_cast<std::int64_t>(parsed) * MicrosecondsPerMillisecond);
    if (reading.Year() < 1 || reading.Year() > 9999) return std::nullopt;
    return reading;
}

}  // namespace Engine::Culture
