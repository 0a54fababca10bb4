#pragma once
// A save as one piece of text the player can keep, copy and paste: the save file's bytes and the side
// file's, in a code such as "TB1-AQAAAP...". The same text is what an export file holds.
//
// The code is "TB", its version, "-", then the body in base64url without padding (A-Z a-z 0-9 - _).
// The body is little-endian: the body's length (u32), the CRC-32 of everything after it (u32), the
// save's length (u32), the side file's length (u32; 0 when the save has no side file), then one raw
// deflate stream of the save's bytes followed by the side file's. Spaces and line breaks anywhere in a
// pasted code are skipped.
//
// A code that was typed or copied wrongly is refused with a message that names the fault: a character
// that cannot be in a code by its place in the text, a code cut short or run on by its length, and any
// other change by the checksum, which covers the compressed body as the player pastes it. Nothing in the
// code is trusted: lengths are checked against the caps of the save file and the side file before the
// stream is inflated, and the stream must inflate to exactly those lengths.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tarnbolt {

/// The two files of a save, as they stand in the data folder.
struct SaveBundle {
    std::vector<std::uint8_t> save;
    /// Empty when the save has no side file.
    std::vector<std::uint8_t> side;
    bool operator==(const SaveBundle&) const = default;
};

/// A text that is not a save code; what() says why for the player, e.g. "the code is damaged at
/// character 17 ('*')" or "the code's checksum does not match: a character was changed".
struct SaveCodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SaveCode {
public:
    static constexpr int Version = 1;
    /// The longest body a code may hold: a save file and a side file at their caps deflated (at worst a
    /// little longer than they are), and the lengths.
    static std::size_t MaxBodyBytes();
    /// The longest text that can be a code (its prefix and body, without spaces or line breaks).
    static std::size_t MaxCharacters();

    /// Throws SaveCodeError when a file is past its cap.
    static std::string Encode(const SaveBundle& bundle);
    /// Throws SaveCodeError.
    static SaveBundle Decode(std::string_view text);
};

}  // namespace Tarnbolt
