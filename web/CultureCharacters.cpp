// Prints, as UTF-8 text, every character a culture's number and date texts can hold, over every
// locale ICU has, read as the engine reads them (Gregorian calendar, Latin digits): the number
// symbols and the short date and medium time of a morning and an evening reading. scripts/web keeps
// these glyphs when it cuts the web build's fonts down to the characters the game can show.
//   g++ -std=c++20 web/CultureCharacters.cpp $(pkg-config --cflags --libs icu-i18n icu-uc)
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

void Collect(const icu::UnicodeString& text, std::set<UChar32>& characters) {
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) characters.insert(text.char32At(i));
}

}  // namespace

int main() {
    std::set<UChar32> characters;
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = locales[i];
        locale.setKeywordValue("calendar", "gregorian", status);
        locale.setKeywordValue("numbers", "latn", status);
        const icu::DecimalFormatSymbols symbols(locale, status);
        for (int symbol = 0; symbol < icu::DecimalFormatSymbols::kFormatSymbolCount; ++symbol) {
            Collect(symbols.getSymbol(static_cast<icu::DecimalFormatSymbols::ENumberFormatSymbol>(symbol)),
                    characters);
        }
        const std::unique_ptr<icu::DateFormat> format(
            icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale));
        if (!format || U_FAILURE(status)) {
            std::fprintf(stderr, "no formats for %s\n", locale.getName());
            return 1;
        }
        for (const int hour : {9, 21}) {
            UErrorCode calendarStatus = U_ZERO_ERROR;
            icu::GregorianCalendar calendar(icu::TimeZone::getGMT()->clone(), locale, calendarStatus);
            calendar.set(2026, UCAL_DECEMBER, 22, hour, 0, 7);
            icu::UnicodeString text;
            format->format(calendar.getTime(calendarStatus), text);
            Collect(text, characters);
        }
    }
    for (UChar32 digit = '0'; digit <= '9'; ++digit) characters.insert(digit);
    std::string utf8;
    for (const UChar32 character : characters) icu::UnicodeString(character).toUTF8String(utf8);
    std::fputs(utf8.c_str(), stdout);
    return 0;
}
