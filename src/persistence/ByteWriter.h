#pragma once
// Appends the primitives of the stream format: little-endian integers and floats, and
// LengthPrefixedStrings.

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tarnbolt::Nrbf {

class ByteWriter {
public:
    void U8(std::uint8_t value) { bytes.push_back(value); }

    void I32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }

    void Single(float value) { I32(std::bit_cast<std::int32_t>(value)); }

    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7f);
            length >>= 7;
            U8(length ? low | 0x80 : low);
        } while (length);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> Take() { return std::move(bytes); }

private:
    std::vector<std::uint8_t> bytes;
};

}  // namespace Tarnbolt::Nrbf
