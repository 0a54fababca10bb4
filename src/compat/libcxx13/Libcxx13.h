// The C++20 library pieces libc++ 13 lacks, as the code uses them. Force-included into every
// translation unit of the web build (cmake/WebBuild.cmake); each piece stands aside once the library
// has its own.
#pragma once

#ifdef __cplusplus
#include <version>  // names the library
#endif

#if defined(__cplusplus) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t size) {
    return unique_ptr<T>(new remove_extent_t<T>[size]);
}

namespace libcxx13_detail {

// printf's conversions are exact (musl rounds correctly), so a precision that printf is given gives
// what to_chars gives for it.
template <class T>
to_chars_result Print(char* first, char* last, const char* format, int precision, T value) {
    char text[1100];
    const int length = std::snprintf(text, sizeof text, format, precision, static_cast<double>(value));
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

template <class T>
T ReadBack(const char* text) {
    if constexpr (is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The fewest significant digits that read back as `value`, in printf's %e form. Among the texts of
// that many digits the correctly rounded one is the nearest to the value, as to_chars picks.
template <class T>
string ShortestScientific(T value) {
    char text[64];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        if (ReadBack<T>(text) == value) break;
    }
    return text;
}

// The same digits and exponent in fixed form: 1.25e+02 → 125, 1.5e-03 → 0.0015.
inline string FixedFromScientific(const string& scientific) {
    string sign, digits;
    size_t at = 0;
    if (scientific[0] == '-') {
        sign = "-";
        at = 1;
    }
    const size_t e = scientific.find('e');
    for (size_t i = at; i < e; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int pointAfter = exponent + 1;  // digits before the decimal point
    if (pointAfter <= 0) return sign + "0." + string(static_cast<size_t>(-pointAfter), '0') + digits;
    if (static_cast<size_t>(pointAfter) >= digits.size())
        return sign + digits + string(static_cast<size_t>(pointAfter) - digits.size(), '0');
    return sign + digits.substr(0, static_cast<size_t>(pointAfter)) + "." +
           digits.substr(static_cast<size_t>(pointAfter));
}

inline to_chars_result Copy(char* first, char* last, const string& text) {
    if (static_cast<ptrdiff_t>(text.size()) > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc()};
}

template <class T>
to_chars_result NonFinite(char* first, char* last, T value) {
    if (std::isnan(value)) return Copy(first, last, std::signbit(value) ? "-nan" : "nan");
    return Copy(first, last, value < 0 ? "-inf" : "inf");
}

template <class T>
to_chars_result Shortest(char* first, char* last, T value, chars_format format) {
    if (!std::isfinite(value)) return NonFinite(first, last, value);
    const string scientific = ShortestScientific(value);
    if (format == chars_format::scientific) return Copy(first, last, scientific);
    string fixed = FixedFromScientific(scientific);
    // A whole number past its shortest digits: of the texts of that length that read back, the
    // nearest is the value's own digits (7212154486784, not 7212154500000), which %.0f writes.
    if (fixed.find('.') == string::npos) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        fixed = text;
    }
    if (format == chars_format::fixed) return Copy(first, last, fixed);
    // The plain form (no format given): the shorter of the two, fixed on a tie.
    return Copy(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

template <class T>
to_chars_result WithPrecision(char* first, char* last, T value, chars_format format, int precision) {
    if (!std::isfinite(value)) return NonFinite(first, last, value);
    if (precision < 0) precision = 6;
    switch (format) {
        case chars_format::fixed:
            return Print(first, last, "%.*f", precision, value);
        case chars_format::scientific:
            return Print(first, last, "%.*e", precision, value);
        case chars_format::hex:
            return Print(first, last, "%.*a", precision, value);
        default:
            return Print(first, last, "%.*g", precision, value);
    }
}

// strtod's reading, without what from_chars refuses: leading space, a plus sign, a hexadecimal prefix.
template <class T>
from_chars_result ReadFloating(const char* first, const char* last, T& value) {
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    string text(first, last);
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        text.resize(static_cast<size_t>(digits - text.c_str()) + 1);
    char* end = nullptr;
    errno = 0;
    T read;
    if constexpr (is_same_v<T, float>)
        read = std::strtof(text.c_str(), &end);
    else
        read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    if (std::isnan(read) && text[0] == '-') read = -read;  // musl's strtod drops the sign of "-nan"
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}

}  // namespace libcxx13_detail

inline to_chars_result to_chars(char* first, char* last, float value) {
    return libcxx13_detail::Shortest(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return libcxx13_detail::Shortest(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return libcxx13_detail::Shortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return libcxx13_detail::Shortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return libcxx13_detail::WithPrecision(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return libcxx13_detail::WithPrecision(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return libcxx13_detail::ReadFloating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return libcxx13_detail::ReadFloating(first, last, value);
}

// The ranges algorithms the code calls, over whole ranges, with the default projection.
namespace ranges {

template <class Range, class Predicate>
bool any_of(Range&& range, Predicate predicate) {
    return std::any_of(std::begin(range), std::end(range), predicate);
}

template <class Range, class Value>
auto find(Range&& range, const Value& value) {
    return std::find(std::begin(range), std::end(range), value);
}

template <class Range, class Value>
auto count(Range&& range, const Value& value) {
    return std::count(std::begin(range), std::end(range), value);
}

template <class Range>
auto minmax(Range&& range) {
    using Value = std::remove_cvref_t<decltype(*std::begin(range))>;
    const auto [low, high] = std::minmax_element(std::begin(range), std::end(range));
    return std::pair<Value, Value>(*low, *high);
}

}  // namespace ranges
}  // namespace std

#endif
