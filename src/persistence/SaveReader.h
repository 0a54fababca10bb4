#pragma once
// Reads a save file's bytes into the four entries of its root. The stream is untrusted: anything
// that is not a well-formed save (see NrbfParser.h) is refused with one SaveFormatError naming the
// byte offset and the problem. Bytes after the stream's MessageEnd are ignored.
//
// Records come back as shared objects exactly as the stream shares them: a hangar's TankData
// that is also an entry of the tank list is one object. A root with fewer than four entries, or
// with an entry of the wrong kind, is not refused: that entry is marked, so the store decides.

#include "persistence/SavePayload.h"
#include "persistence/SaveReadLimits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Tarnbolt {

enum class EntryState : std::uint8_t {
    Present,
    /// The entry holds a null or an object of another kind; the payload's member stays empty.
    WrongKind,
    /// The root has fewer entries; the payload's member stays empty.
    Missing,
};

struct DecodedSave {
    SavePayload payload;
    std::array<EntryState, 4> entries{EntryState::Missing, EntryState::Missing, EntryState::Missing,
                                      EntryState::Missing};
    /// What each entry holds, for messages: "a Tarnbolt.Data", "null", "missing", ...
    std::array<std::string, 4> found;
    std::size_t rootLength = 0;
    /// Offset just past the MessageEnd record.
    std::size_t streamEnd = 0;

    bool Complete() const;
};

/// Throws SaveFormatError.
DecodedSave ReadSave(std::span<const std::uint8_t> bytes, const SaveReadLimits& limits = {});

}  // namespace Tarnbolt
