#pragma once
// Date and number texts in the device's current culture.
//
// The culture comes from the environment (LC_ALL, then LANG) unless the program sets one (--culture).
// Whatever the culture's own defaults, texts use the Gregorian calendar and the digits 0 to 9, so a
// date written in a culture can always be read back in it. Texts are UTF-8.

#include "platform/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Culture {

/// The current culture's name, such as "de_DE" ("en_US_POSIX" for the C and POSIX locales).
std::string Name();

/// The reading as the culture's short date (with a four-digit year), a space, and the culture's long
/// time (whole seconds, no zone): "12/22/2026 10:00:00 AM" in en_US, "22.12.2026 10:00:00" in de_DE.
/// The fraction of a second is dropped.
std::string DateTimeText(DateTime reading);

/// Reads a text written by DateTimeText in the current culture. The whole text must be such a
/// text: trailing characters, other separators, another culture's order of the fields or an
/// impossible date make it unreadable, and the result is empty. Numbers of one or two digits may
/// have or lack a padding zero ("9:05:03" for "09:05:03"), as other runtimes write some cultures. The kinds of space (plain, no-break,
/// narrow no-break) are interchangeable and direction marks are ignored.
std::optional<DateTime> ParseDateTime(std::string_view text);

/// The value written with the custom numeric pattern "0.00" (as many zeros after the separator as
/// `decimals`): at least one integer digit, exactly `decimals` decimals, the culture's decimal
/// separator, no grouping. The float is first taken to 7 significant digits and that text is rounded
/// with halves away from zero, so 1.005f gives 1.01 and 0.125f gives 0.13. A negative value that
/// rounds to zero is written without a sign.
std::string PatternText(float value, int decimals);

/// The value in the standard fixed-point form with `decimals` decimals (format "F2" for two): the
/// float's exact value rounded to nearest with halves to even, so 1.005f (really 1.00499999...)
/// gives 1.00 and 0.125f gives 0.12; a negative value keeps its sign even when it rounds to zero.
std::string FixedPointText(float value, int decimals);

/// The platform's default text of a float: the shortest digits that read back as the same float,
/// the culture's decimal separator, no grouping. Whole numbers are plain digits (150, 0, 10000000)
/// up to 999999999; from 1E+09 up, and below 0.0001, the form is scientific ("1E+09", "1.5E-05").
/// Negative zero is "-0".
std::string FloatText(float value);

/// An integer as plain digits, with the culture's minus sign when negative.
std::string IntegerText(long long value);

/// The culture's decimal separator ("." or "," mostly).
std::string DecimalSeparator();

}  // namespace Engine::Culture
