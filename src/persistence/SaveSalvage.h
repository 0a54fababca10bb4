#pragma once
// What the game can use of a save that the reader accepted. The stream format lets a file say
// things the game has no use for, or would crash or run away on; they are repaired here, in the
// records themselves, and each kind of repair is named once for the log and for tarnbolt-save:
//
// - a null element of the tank list, the hangar list or a hangar's target list is dropped;
// - a record listed again in the same list (the same object, not an equal one) is kept once, so
//   a small file cannot ask for a million hangars by naming one hangar a million times;
// - a tank without an upgrade record gets a new empty one;
// - the mantissa of a money amount that is not finite or is negative becomes 0; for the highest
//   money it becomes the wallet (both mantissa and tier), which is what the player has;
// - every other number of every record that lies outside what the game can make of it while
//   playing (SaveValueLimits.h) becomes the nearest sound value: a tier within the suffix table, a
//   hangar level within the level table, a remaining build time within 0 and the build time, a
//   build time within what the hangar's place in the row gave it, counts from 0 (target space from
//   1, stock up to the space) to SaveValueLimits::LargestCount, a tank's force, reload and spread
//   within the catalogue's reach. A value that is not a number becomes the range's fallback. The
//   truck's speed, delay, load and unload time are left to the target manager, which replaces a
//   truck record out of its upgrades' reach as a whole.
//
// A save the game wrote itself needs none of this.

#include "persistence/SavePayload.h"
#include "persistence/SaveValueLimits.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tarnbolt {

/// Repairs payload in place and returns what was repaired, one line per kind and place of repair,
/// such as "2 null elements of the hangar list dropped"; empty when nothing needed repairing.
/// Entries that are missing (a null data or truck record) are left to the caller.
std::vector<std::string> SalvageRecords(SavePayload& payload, const SaveValueLimits& limits = {});

/// A file's bytes as the game takes them.
struct GameSave {
    /// The four entries, repaired when `repairs` is not empty; nothing when the file is unusable.
    std::optional<SavePayload> payload;
    std::vector<std::string> repairs;
    /// The repairs left fewer elements in the lists than the file holds (nulls or repeated records
    /// dropped): the file has lost records, a whole backup is worth more than it.
    bool recordsDropped = false;
    /// Why the file cannot be used as it is; empty when it can.
    std::string problem;
    /// A file that decoded but lacks entries: the entries of their kinds (repaired), the others
    /// new records or empty lists; nothing when no entry is usable.
    std::optional<SavePayload> salvage;
};

/// Reads and repairs bytes the way loading does. A stream the reader refuses gives its error as
/// the problem; nothing is thrown but std::bad_alloc.
GameSave ReadGameSave(std::span<const std::uint8_t> bytes, const SaveValueLimits& limits = {});

}  // namespace Tarnbolt
