#pragma once
// Appends the primitives of the stream format: little-endian integers and floats, and
// LengthPrefixedStrings.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace Tarnbolt::Nrbf {

class ByteWriter {
public:
    /// Room for about `count` bytes, so that the buffer is not grown (and copied) while writing.
    void Reserve(std::size_t count) { bytes.reserve(count); }

    void U8(std::uint8_t value) { bytes.push_back(value); }

    void I32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        const std::uint8_t little[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                        static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
        Append(little, 4);
    }

    void Single(float value) { I32(std::bit_cast<std::int32_t>(value)); }

    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7f);
            length >>= 7;
            U8(length ? low | 0x80 : low);
        } while (length);
        Append(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

    std::size_t Size() const { return bytes.size(); }
    std::vector<std::uint8_t> Take() { return std::move(bytes); }

private:
    void Append(const std::uint8_t* data, std::size_t count) {
        const std::size_t at = bytes.size();
        bytes.resize(at + count);
        std::memcpy(bytes.data() + at, data, count);
    }

    std::vector<std::uint8_t> bytes;
};

}  // namespace Tarnbolt::Nrbf
