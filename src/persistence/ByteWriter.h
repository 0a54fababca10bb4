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
    void Reserve(std::size_t count) {
        if (count > bytes.size()) bytes.resize(count);
    }

    void U8(std::uint8_t value) {
        if (used == bytes.size()) Grow(1);
        bytes[used++] = value;
    }

    void I32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        if (bytes.size() - used < 4) Grow(4);
        std::uint8_t* at = bytes.data() + used;
        at[0] = static_cast<std::uint8_t>(bits);
        at[1] = static_cast<std::uint8_t>(bits >> 8);
        at[2] = static_cast<std::uint8_t>(bits >> 16);
        at[3] = static_cast<std::uint8_t>(bits >> 24);
        used += 4;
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

    std::size_t Size() const { return used; }

    std::vector<std::uint8_t> Take() {
        bytes.resize(used);
        used = 0;
        return std::move(bytes);
    }

private:
    void Append(const std::uint8_t* data, std::size_t count) {
        if (count > bytes.size() - used) Grow(count);
        std::memcpy(bytes.data() + used, data, count);
        used += count;
    }

    // Out of line, so that the appends around it stay small enough to inline.
    void Grow(std::size_t count);

    /// bytes[0, used) is written; the rest is room, already sized so that appending only copies.
    std::vector<std::uint8_t> bytes;
    std::size_t used = 0;
};

}  // namespace Tarnbolt::Nrbf
