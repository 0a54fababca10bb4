#include "engine/clock/CurrentCulture.h"

#include "engine/clock/CultureControl.h"
#include "platform/Culture.h"
#include "platform/Log.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/ures.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Engine::Culture {
namespace detail {
namespace {

constexpr const char* PosixCultureName = "en_US_POSIX";

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsKeywordCharacter(char c) { return IsNameCharacter(c) || c == '=' || c == ';' || c == '-'; }

// "de_DE.UTF-8@euro" -> "de_DE", "de-DE" -> "de_DE", "ja_JP@calendar=japanese" stays; "C" and
// "POSIX" -> en_US_POSIX. POSIX modifiers (@euro, @latin) are dropped, ICU keywords kept.
std::optional<std::string> IcuNameFor(std::string_view name) {
    std::string_view base = name;
    std::string_view keywords;
    if (auto at = base.find('@'); at != std::string_view::npos) {
        keywords = base.substr(at + 1);
        base = base.substr(0, at);
    }
    if (auto dot = base.find('.'); dot != std::string_view::npos) base = base.substr(0, dot);
    std::string result(base);
    for (char& c : result) {
        if (c == '-') c = '_';
        if (!IsNameCharacter(c)) return std::nullopt;
    }
    if (result == "C" || result == "POSIX") result = PosixCultureName;
    if (result.empty() || result.front() == '_') return std::nullopt;
    if (keywords.find('=') != std::string_view::npos) {
        for (char c : keywords) {
            if (!IsKeywordCharacter(c)) return std::nullopt;
        }
        result += '@';
        result += keywords;
    }
    return result;
}

// Whether ICU has data for the locale or a parent of it other than the root (an unknown language
// falls back to the default locale, which ICU reports with a warning of its own).
bool IcuKnows(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* bundle = ures_open(nullptr, locale.getBaseName(), &status);
    bool known = U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
    if (bundle) ures_close(bundle);
    return known;
}

// The culture's pattern as this engine writes it: every year field widened to four digits, and
// flexible day periods ("in the evening", fields B and b, which ICU cannot read back) written as
// the AM/PM marker. Quoted literal text is left alone.
icu::UnicodeString WrittenPattern(const icu::UnicodeString& pattern) {
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        char16_t c = pattern.charAt(i);
        auto skipRun = [&] {
            while (i < pattern.length() && pattern.charAt(i) == c) ++i;
        };
        if (c == u'\'') {
            quoted = !quoted;
            out.append(c);
            ++i;
        } else if (!quoted && c == u'y') {
            skipRun();
            out.append(u"yyyy");
        } else if (!quoted && (c == u'B' || c == u'b')) {
            skipRun();
            out.append(u'a');
        } else {
            out.append(c);
            ++i;
        }
    }
    return out;
}

// The reader meets its input with every space made plain; its names (AM/PM markers such as
// Spanish "a. m." with a no-break space, eras, months, weekdays) must be made the same way.
void NormaliseNames(icu::SimpleDateFormat& reader) {
    using Symbols = icu::DateFormatSymbols;
    auto symbols = std::make_unique<Symbols>(*reader.getDateFormatSymbols());
    // Each getter sets the count, so it is called before the count is read.
    auto normalised = [](const icu::UnicodeString* names, const int32_t& count) {
        std::vector<icu::UnicodeString> out;
        for (int32_t i = 0; i < count; ++i) out.push_back(NormaliseForReading(names[i]));
        return out;
    };
    int32_t count = 0;
    const icu::UnicodeString* names = symbols->getAmPmStrings(count);
    auto ampm = normalised(names, count);
    symbols->setAmPmStrings(ampm.data(), count);
    names = symbols->getEras(count);
    auto eras = normalised(names, count);
    symbols->setEras(eras.data(), count);
    for (auto width : {Symbols::ABBREVIATED, Symbols::WIDE}) {
        names = symbols->getMonths(count, Symbols::FORMAT, width);
        auto months = normalised(names, count);
        symbols->setMonths(months.data(), count, Symbols::FORMAT, width);
        names = symbols->getWeekdays(count, Symbols::FORMAT, width);
        auto weekdays = normalised(names, count);
        symbols->setWeekdays(weekdays.data(), count, Symbols::FORMAT, width);
    }
    reader.adoptDateFormatSymbols(symbols.release());
}

std::optional<icu::UnicodeString> PatternOf(icu::DateFormat* format) {
    std::unique_ptr<icu::DateFormat> owned(format);
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(owned.get());
    if (!simple) return std::nullopt;
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return pattern;
}

// A formatter of the pattern in the proleptic Gregorian calendar at UTC: readings carry no zone,
// so formatting and parsing them as UTC keeps their fields as they are.
std::unique_ptr<icu::SimpleDateFormat> MakeFormatter(const icu::UnicodeString& pattern, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), locale, status);
    calendar->setGregorianChange(U_DATE_MIN, status);
    if (U_FAILURE(status)) return nullptr;
    format->adoptCalendar(calendar.release());
    format->setLenient(false);
    format->setBooleanAttribute(UDAT_PARSE_ALLOW_WHITESPACE, false, status);
    format->setBooleanAttribute(UDAT_PARSE_ALLOW_NUMERIC, false, status);
    format->setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
    format->setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
    if (U_FAILURE(status)) return nullptr;
    return format;
}

std::unique_ptr<CultureData> MakeCulture(const std::string& icuName) {
    icu::Locale requested(icuName.c_str());
    if (requested.isBogus() || !IcuKnows(requested)) return nullptr;

    icu::Locale locale(requested);
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    locale.setKeywordValue("numbers", "latn", status);
    if (U_FAILURE(status)) return nullptr;

    auto datePattern = PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    auto timePattern = PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    if (!datePattern || !timePattern) return nullptr;
    icu::UnicodeString pattern = *datePattern;
    pattern.append(u' ');
    pattern.append(*timePattern);
    pattern = WrittenPattern(pattern);

    auto culture = std::make_unique<CultureData>();
    culture->name = requested.getName();
    culture->writer = MakeFormatter(pattern, locale);
    culture->reader = MakeFormatter(NormaliseForReading(pattern), locale);
    if (!culture->writer || !culture->reader) return nullptr;
    NormaliseNames(*culture->reader);

    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return nullptr;
    using Symbol = icu::DecimalFormatSymbols;
    culture->symbols.decimalSeparator = Utf8(symbols.getSymbol(Symbol::kDecimalSeparatorSymbol));
    culture->symbols.minusSign = Utf8(symbols.getSymbol(Symbol::kMinusSignSymbol));
    culture->symbols.plusSign = Utf8(symbols.getSymbol(Symbol::kPlusSignSymbol));
    culture->symbols.infinity = Utf8(symbols.getSymbol(Symbol::kInfinitySymbol));
    culture->symbols.notANumber = Utf8(symbols.getSymbol(Symbol::kNaNSymbol));
    return culture;
}

std::string EnvironmentCultureName() {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

struct CultureSlot {
    std::mutex mutex;
    std::unique_ptr<CultureData> current;
};

CultureSlot& Slot() {
    static CultureSlot slot;
    return slot;
}

std::unique_ptr<CultureData> EnvironmentCulture() {
    std::string name = EnvironmentCultureName();
    std::unique_ptr<CultureData> culture;
    if (auto icuName = IcuNameFor(name)) culture = MakeCulture(*icuName);
    if (!culture) {
        Log::Warning("Unknown culture \"" + name + "\" in the environment; using " + PosixCultureName);
        culture = MakeCulture(PosixCultureName);
    }
    if (!culture) throw std::runtime_error("ICU has no data for the culture en_US_POSIX");
    return culture;
}

}  // namespace

LockedCulture::LockedCulture() : lock_(Slot().mutex) {
    auto& current = Slot().current;
    if (!current) {
        // Built unlocked: it may log a warning, and a log sink may ask for a culture text.
        lock_.unlock();
        auto culture = EnvironmentCulture();
        lock_.lock();
        if (!current) current = std::move(culture);
    }
    data_ = current.get();
}

NumberSymbols CurrentSymbols() { return LockedCulture()->symbols; }

icu::UnicodeString NormaliseForReading(const icu::UnicodeString& text) {
    icu::UnicodeString out;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        UChar32 c = text.char32At(i);
        bool directionMark = c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
                             (c >= 0x2066 && c <= 0x2069);
        if (directionMark) continue;
        out.append(u_charType(c) == U_SPACE_SEPARATOR ? UChar32(' ') : c);
    }
    return out;
}

}  // namespace detail

bool SetCurrent(std::string_view name) {
    auto icuName = detail::IcuNameFor(name);
    if (!icuName) return false;
    auto culture = detail::MakeCulture(*icuName);
    if (!culture) return false;
    std::lock_guard lock(detail::Slot().mutex);
    detail::Slot().current = std::move(culture);
    return true;
}

void UseEnvironment() {
    auto culture = detail::EnvironmentCulture();
    std::lock_guard lock(detail::Slot().mutex);
    detail::Slot().current = std::move(culture);
}

std::string Name() { return detail::LockedCulture()->name; }

std::string DecimalSeparator() { return detail::CurrentSymbols().decimalSeparator; }

}  // namespace Engine::Culture
