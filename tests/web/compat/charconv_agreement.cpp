// Prints std::to_chars and std::from_chars of many floats, one line each: built with g++ (libstdc++)
// and with emcc (libc++ 13 and src/compat/libcxx13), the two outputs must be the same
// (tests/web/compat.test.js).
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace {

// By name: the errno numbers differ between the platforms.
const char* ErrorName(std::errc error) {
    if (error == std::errc()) return "ok";
    if (error == std::errc::invalid_argument) return "invalid";
    if (error == std::errc::result_out_of_range) return "range";
    return "other";
}

void Print(float value) {
    char text[2000];
    const auto put = [&](std::to_chars_result result) {
        *result.ptr = '\0';
        std::printf("%s|", text);
    };
    put(std::to_chars(text, text + sizeof text, value));
    put(std::to_chars(text, text + sizeof text, value, std::chars_format::scientific));
    put(std::to_chars(text, text + sizeof text, value, std::chars_format::fixed));
    put(std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 4));
    put(std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3));
    put(std::to_chars(text, text + sizeof text, static_cast<double>(value) / 3));
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    double read = 0;
    const auto result = std::from_chars(text, text + std::strlen(text), read);
    std::printf("%s %zu %a\n", ErrorName(result.ec), static_cast<std::size_t>(result.ptr - text), read);
}

}  // namespace

int main() {
    for (float value :
         {0.0f, -0.0f, 1.0f, 0.1f, 1e10f, 123456789.0f, 7212154486784.0f, std::numeric_limits<float>::max(),
          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::quiet_NaN()})
        Print(value);
    std::mt19937 random(5);
    for (int i = 0; i < 100000; ++i) {
        // Every bit pattern, and amounts of money with three decimals.
        if (i % 2 == 0)
            Print(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
        else
            Print(static_cast<float>(static_cast<int>(random() % 2000000) - 1000000) / 1000.0f);
    }
    // What from_chars refuses or stops at.
    for (const char* text : {"", "+1", " 1", "1e", "0x10", "-", ".5", "1e400", "nan", "-inf", "12abc"}) {
        double read = -1;
        const auto result = std::from_chars(text, text + std::strlen(text), read);
        std::printf("'%s' %s %zu %a\n", text, ErrorName(result.ec), static_cast<std::size_t>(result.ptr - text), read);
    }
}
