/*
 * Decodes the save stream's primitives from a byte span, with one position shared by all reads. A
 * length check comes before every access, and a failed one throws SaveFormatError, so callers need
 * no checks of their own.
 */
#include "persistence/ByteReader.h"

#include "persistence/SaveFormatError.h"
#include "persistence/Utf8.h"

namespace Tarnbolt::Nrbf {

void ByteReader::Need(std::size_t count, std::string_view what) const {
    // Compared with what is left rather than with position + count, a sum that could wrap around.
    if (Remaining() < count) {
        throw SaveFormatError(position, "the file ends inside " + std::string(what) + " (" + std::to_string(count) +
                                            " bytes needed, " + std::to_string(Remaining()) + " left)");
    }
}

std::uint8_t ByteReader::U8(std::string_view what) {
    Need(1, what);
    return bytes[position++];
}

std::uint32_t ByteReader::Bits32(std::string_view what) {
    Need(4, what);
    // Each byte is widened before its shift, which keeps the top byte out of a signed int's sign
    // bit. Bytes 2C 01 00 00 give 44 + 256 = 300.
    std::uint32_t value = static_cast<std::uint32_t>(bytes[position]) |
                          static_cast<std::uint32_t>(bytes[position + 1]) << 8 |
                          static_cast<std::uint32_t>(bytes[position + 2]) << 16 |
                          static_cast<std::uint32_t>(bytes[position + 3]) << 24;
    position += 4;
    return value;
}

std::int32_t ByteReader::I32(std::string_view what) { return static_cast<std::int32_t>(Bits32(what)); }

std::string_view ByteReader::String(std::string_view what, std::size_t maxBytes) {
    const std::size_t start = position;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t byte = U8(what);
        // The fifth byte supplies bits 28 to 30, so 7 is its largest value. The test also refuses
        // a continuation bit there, which ends the loop after five bytes at most.
        if (i == 4 && byte > 0x07) {
            throw SaveFormatError(start, "the length of " + std::string(what) + " does not fit in 31 bits");
        }
        // Low groups come first: AC 02 gives 44 + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(byte & 0x7f) << (7 * i);
        if ((byte & 0x80) == 0) break;
    }
    if (length > maxBytes) {
        throw SaveFormatError(start, std::string(what) + " of " + std::to_string(length) +
                                         " bytes is longer than the " + std::to_string(maxBytes) + " a save allows");
    }
    if (length > Remaining()) {
        throw SaveFormatError(start, std::string(what) + " of " + std::to_string(length) +
                                         " bytes runs past the end of the file (" + std::to_string(Remaining()) +
                                         " bytes left)");
    }
    // The view points into the input, so it is valid only as long as those bytes are.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data() + position), length);
    if (!Tarnbolt::IsValidUtf8(text)) throw SaveFormatError(start, std::string(what) + " is not valid UTF-8");
    position += length;
    return text;
}

}  // namespace Tarnbolt::Nrbf
