/*
 * Turns parsed JSON into the engine's small value types, and describes a value for messages. Each
 * reader checks the kind and range first and writes its result last, so a refused value leaves the
 * caller's variable alone. Vectors and list colours go through ReadNumbers, which applies
 * ReadFloat to each element; text colours go through ReadHexColor.
 */
#include "engine/content/JsonValues.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace Engine::Content {

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::string: {
            std::string text = value.dump();
            // The dump includes its quotes, and cutting it loses the closing one, so it is put
            // back. A text of 50 plain letters dumps to 52 characters and is shown as 36 letters
            // and three dots, in quotes.
            if (text.size() > 40) text = text.substr(0, 37) + "...\"";
            return "the text " + text;
        }
        case Json::value_t::array:
            return "a list of " + std::to_string(value.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

bool ReadBool(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool ReadInt(const Json& value, int& out) {
    // Unsigned values are checked first because the library also counts them as integers: read as
    // signed, 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto n = value.get<std::int64_t>();
    if (n < INT_MIN || n > INT_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

bool ReadFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    double n = value.get<double>();
    // The range is checked while still a double, since converting 1e39 to float would be
    // undefined. Whole numbers are accepted here.
    if (!std::isfinite(n) || std::fabs(n) > FLT_MAX) return false;
    out = static_cast<float>(n);
    return true;
}

bool ReadText(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

namespace {

// Accepts from `minimum` to N numbers and leaves the remaining slots as they were, so callers
// preset their defaults. A bad element can leave the array half filled, hence the callers' local
// arrays.
template <std::size_t N>
bool ReadNumbers(const Json& value, std::size_t minimum, float (&numbers)[N]) {
    if (!value.is_array() || value.size() < minimum || value.size() > N) return false;
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!ReadFloat(value[i], numbers[i])) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHexColor(const std::string& text, Color& out) {
    // The length test leaves six or eight digits, so every pair is complete and at most four
    // channels are written. "#ff8000" gives 1, 128/255 (about 0.502), 0 and the preset alpha of 1.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

bool ReadVector2(const Json& value, Vector2& out) {
    float n[2] = {};
    if (!ReadNumbers(value, 2, n)) return false;
    out = {n[0], n[1]};
    return true;
}

bool ReadVector3(const Json& value, Vector3& out) {
    float n[3] = {};
    if (!ReadNumbers(value, 2, n)) return false;
    out = {n[0], n[1], n[2]};
    return true;
}

bool ReadColor(const Json& value, Color& out) {
    if (value.is_string()) return ReadHexColor(value.get_ref<const std::string&>(), out);
    float n[4] = {1, 1, 1, 1};
    if (!ReadNumbers(value, 3, n)) return false;
    for (float channel : n)
        if (channel < 0 || channel > 1) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

}  // namespace Engine::Content
