#pragma once
// A cursor over the bytes of a stream that never reads past their end: every read names what it
// reads, and a stream that ends early is refused with the offset where the missing bytes begin.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Tarnbolt::Nrbf {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> input) : bytes(input) {}

    std::size_t Offset() const { return position; }
    std::size_t Remaining() const { return bytes.size() - position; }

    std::uint8_t U8(std::string_view what);
    std::int32_t I32(std::string_view what);
    /// Four raw bytes, little-endian, as the bits of an Int32 or a Single.
    std::uint32_t Bits32(std::string_view what);
    /// A LengthPrefixedString: a 7-bit length of 1 to 5 bytes, then that many bytes of UTF-8,
    /// as a view of the input. Refused when longer than maxBytes, longer than what is left, or
    /// not valid UTF-8.
    std::string_view String(std::string_view what, std::size_t maxBytes);

private:
    void Need(std::size_t count, std::string_view what) const;

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

}  // namespace Tarnbolt::Nrbf
