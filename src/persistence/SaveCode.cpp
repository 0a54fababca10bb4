/*
 * Packs a save and its side file into one line of text that a player can copy, and unpacks such a
 * text again. The body is four 32-bit numbers (its length, a checksum, the sizes of the two files)
 * followed by both files compressed as one stream; it is written six bits to a character behind a
 * prefix that carries the version. Decode goes the other way and checks as it goes, from the
 * prefix to the compressed stream, so that each SaveCodeError can say what is wrong with the text.
 * Encode and Decode share the constants and helpers at the top, and a change to those changes the
 * format.
 */
#include "persistence/SaveCode.h"

#include "persistence/SaveReadLimits.h"
#include "persistence/SideStore.h"
#include "platform/Deflate.h"

#include <array>
#include <optional>
#include <span>

namespace Tarnbolt {
namespace {

// A character's place here is its six-bit value, so the order is part of the format. It holds no
// space or line break, which is why WithoutSpaces may drop those.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t LengthBytes = 4;
// The body's length and its checksum come before what the checksum covers.
constexpr std::size_t HeadBytes = 2 * LengthBytes;
// The save's and the side file's lengths, then the stream.
constexpr std::size_t SizesBytes = 2 * LengthBytes;

// A table-driven CRC-32: the table holds the result of the eight single-bit steps for each byte
// value and is built once, on the first call.
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first: 0x01020304 is written as 04 03 02 01. GetU32 and the loop in Encode that
// fills in the head use the same order.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Does not check the range: the caller makes sure that four bytes are there from `at` on.
std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < LengthBytes; ++i) value |= std::uint32_t{in[at + i]} << (8 * i);
    return value;
}

// Eight bits per byte over six per character, rounded up, with no padding characters: 1, 2 and 3
// bytes take 2, 3 and 4 characters. No two lengths share a count, so Decode can tell from the
// count alone whether a code is complete.
std::size_t CharactersFor(std::size_t bodyBytes) { return (bodyBytes * 4 + 2) / 3; }

std::string Prefix() { return "TB" + std::to_string(SaveCode::Version) + "-"; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// The code's characters, without the spaces and line breaks a paste may bring.
std::string WithoutSpaces(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) compact += c;
    }
    return compact;
}

/// Where the player sees the code's character `index` (of WithoutSpaces) in the text they gave:
/// counted from 1, in characters, not bytes.
std::size_t PositionOf(std::string_view text, std::size_t index) {
    std::size_t position = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++position;  // UTF-8 continuation bytes
        // A space moves the position but not the index: in "AB C" index 2 is the C, at position 4.
        if (IsSpace(c)) continue;
        if (index-- == 0) break;
    }
    return position;
}

std::string Shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // A control character or a single byte of a longer UTF-8 character would spoil the message, so
    // only printable ASCII is shown.
    if (byte < 0x20 || byte >= 0x7F) return "";
    return std::string(" ('") + c + "')";
}

std::optional<int> ValueOf(char c) {
    const std::size_t at = Alphabet.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

}  // namespace

std::size_t SaveCode::MaxBodyBytes() {
    // Files that do not compress make a stream a little longer than they are.
    static const std::size_t longest =
        HeadBytes + SizesBytes + Engine::Deflate::LongestFor(SaveReadLimits{}.maxFileBytes + SideStore::MaxFileBytes);
    return longest;
}

std::size_t SaveCode::MaxCharacters() { return Prefix().size() + CharactersFor(MaxBodyBytes()); }

std::string SaveCode::Encode(const SaveBundle& bundle) {
    // The same caps as in Decode, so that no code is handed out that Decode would refuse for its
    // sizes.
    if (bundle.save.size() > SaveReadLimits{}.maxFileBytes || bundle.side.size() > SideStore::MaxFileBytes) {
        throw SaveCodeError("the save is larger than a code may hold");
    }
    std::vector<std::uint8_t> files;
    files.reserve(bundle.save.size() + bundle.side.size());
    files.insert(files.end(), bundle.save.begin(), bundle.save.end());
    files.insert(files.end(), bundle.side.begin(), bundle.side.end());
    // Nothing marks where one file ends and the next begins; only the sizes in the body tell.
    const std::vector<std::uint8_t> stream = Engine::Deflate::Compress(files);

    std::vector<std::uint8_t> body;
    body.reserve(HeadBytes + SizesBytes + stream.size());
    // The first two numbers are placeholders for the length and the checksum, which can be filled
    // in only once the rest of the body is there.
    PutU32(body, 0);
    PutU32(body, 0);
    PutU32(body, static_cast<std::uint32_t>(bundle.save.size()));
    PutU32(body, static_cast<std::uint32_t>(bundle.side.size()));
    body.insert(body.end(), stream.begin(), stream.end());
    const auto length = static_cast<std::uint32_t>(body.size());
    // The length counts the whole body, head included, while the checksum leaves the head out.
    // Decode uses this to tell a changed length from a changed body.
    const std::uint32_t crc = Crc32(body.data() + HeadBytes, body.size() - HeadBytes);
    for (std::size_t i = 0; i < LengthBytes; ++i) {
        body[i] = static_cast<std::uint8_t>(length >> (8 * i));
        body[LengthBytes + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }

    std::string text = Prefix();
    text.reserve(text.size() + CharactersFor(body.size()));
    // Bits enter at the low end and leave from the top of those still waiting; the mask hides the
    // ones already written. A body of the single byte 0xFF would give 63, '_', and then its last
    // two bits, filled up with four zeros, 48, 'w'.
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::uint8_t byte : body) {
        bits = (bits << 8) | byte;
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            text += Alphabet[(bits >> bitCount) & 0x3F];
        }
    }
    if (bitCount > 0) text += Alphabet[(bits << (6 - bitCount)) & 0x3F];
    return text;
}

SaveBundle SaveCode::Decode(std::string_view text) {
    // Spaces and line breaks may double a code's length, no more.
    if (text.size() > 2 * MaxCharacters()) {
        throw SaveCodeError("the text is longer than any save's code (" + std::to_string(text.size()) + " bytes)");
    }
    const std::string code = WithoutSpaces(text);
    // Takes an index into the compact code but reports the place in the text as the player gave
    // it, spaces included.
    auto damaged = [&](std::size_t index) {
        return SaveCodeError("the code is damaged at character " + std::to_string(PositionOf(text, index)) +
                             Shown(code[index]));
    };
    if (code.empty()) throw SaveCodeError("the code is empty");
    const std::string notACode = "this is not a save code (a save code begins with " + Prefix() + ")";
    if (!code.starts_with("TB")) throw SaveCodeError(notACode);
    // Reads at most nine digits. After a longer run, `at` stands on a digit instead of the dash,
    // and the text is refused as no save code.
    std::size_t at = 2;
    while (at < code.size() && at < 11 && code[at] >= '0' && code[at] <= '9') ++at;
    const std::string version = code.substr(2, at - 2);
    if (version.empty() || at >= code.size() || code[at] != '-') throw SaveCodeError(notACode);
    // Compared as text, so a version with a leading zero counts as another version.
    if (version != std::to_string(Version)) {
        throw SaveCodeError("the code is of version " + version +
                            ", which this build of the game cannot read (it reads " + std::to_string(Version) + ")");
    }
    const std::size_t prefixLength = at + 1;
    // Comes before the body is reserved and decoded, so the length of a pasted text cannot ask for
    // more memory than the longest code needs.
    if (code.size() > MaxCharacters()) {
        throw SaveCodeError("the code is longer than any save's code (" + std::to_string(code.size()) +
                            " characters; at most " + std::to_string(MaxCharacters()) + ")");
    }

    std::vector<std::uint8_t> body;
    body.reserve((code.size() - prefixLength) * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::size_t i = prefixLength; i < code.size(); ++i) {
        const std::optional<int> value = ValueOf(code[i]);
        if (!value) throw damaged(i);
        // At most six bits are left over from the characters before, so twelve are in use at a
        // time and the 16-bit mask drops only bits already written.
        bits = ((bits << 6) | static_cast<std::uint32_t>(*value)) & 0xFFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            body.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    const std::size_t written = code.size();
    auto cutShort = [&](std::size_t bodyLength) {
        return SaveCodeError("the code is cut short: it has " + std::to_string(written) + " of its " +
                             std::to_string(prefixLength + CharactersFor(bodyLength)) + " characters");
    };
    // Without the four length bytes the true total is unknown, so the message counts the smallest
    // body there can be: 16 bytes, or 22 characters after the prefix.
    if (body.size() < LengthBytes) throw cutShort(HeadBytes + SizesBytes);
    const std::uint32_t length = GetU32(body, 0);
    // Made ahead because two checks throw it. The four length bytes lie in the first six
    // characters after the prefix.
    const SaveCodeError damagedStart("the code is damaged near its start (characters " +
                                     std::to_string(prefixLength + 1) + " to " +
                                     std::to_string(prefixLength + CharactersFor(LengthBytes)) + ")");
    // The lower bound also makes sure that the two file sizes lie inside the body when they are
    // read further down.
    if (length > MaxBodyBytes() || length < HeadBytes + SizesBytes) throw damagedStart;
    const std::size_t expected = prefixLength + CharactersFor(length);
    // A length that disagrees with a body whose checksum matches was itself changed.
    if (written != expected && body.size() >= HeadBytes &&
        Crc32(body.data() + HeadBytes, body.size() - HeadBytes) == GetU32(body, LengthBytes)) {
        // Must come before the two comparisons below, which would take the changed length at its
        // word and report missing or extra characters.
        throw damagedStart;
    }
    if (written < expected) throw cutShort(length);
    if (written > expected) {
        throw SaveCodeError("the code runs on past its end: it has " + std::to_string(written) +
                            " characters, of which " + std::to_string(expected) + " are the code");
    }
    // A last character whose bits do not all belong to the body was changed (an encoder leaves them 0).
    if (bitCount > 0 && (bits & ((1u << bitCount) - 1)) != 0) throw damaged(code.size() - 1);
    // The character count is now the expected one, so the body has exactly `length` bytes, and a
    // mismatch means changed characters rather than missing ones.
    if (Crc32(body.data() + HeadBytes, body.size() - HeadBytes) != GetU32(body, LengthBytes)) {
        throw SaveCodeError("the code's checksum does not match: a character was changed");
    }

    // The checksum matched, so what follows was made by an encoder; it is checked all the same, and the
    // sizes against the caps before the stream is inflated, which never makes more than they say.
    const SaveCodeError notASave("the code does not hold a save");
    const std::uint32_t saveSize = GetU32(body, HeadBytes);
    const std::uint32_t sideSize = GetU32(body, HeadBytes + LengthBytes);
    if (saveSize > SaveReadLimits{}.maxFileBytes || sideSize > SideStore::MaxFileBytes) throw notASave;
    // Both sizes are widened before they are added, and their sum is the limit for the expanded
    // bytes.
    std::optional<std::vector<std::uint8_t>> files = Engine::Deflate::Expand(
        std::span(body).subspan(HeadBytes + SizesBytes), std::size_t{saveSize} + std::size_t{sideSize});
    if (!files) throw notASave;
    // The save comes first, as Encode joined them, so its size alone gives the place to split.
    const auto sideStart = files->begin() + static_cast<std::ptrdiff_t>(saveSize);
    return SaveBundle{std::vector<std::uint8_t>(files->begin(), sideStart),
                      std::vector<std::uint8_t>(sideStart, files->end())};
}

}  // namespace Tarnbolt
