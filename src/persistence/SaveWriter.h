#pragma once
// Writes the four entries of a save as one MS-NRBF stream, in the shape BinaryFormatter gives it:
// a header, the root object array of four references, then the objects breadth first. Every
// record reached a second time, and every text equal to one written before, is written as a
// reference to the first. Lists are written as .NET's generic List<T> with an array as long as
// the capacity .NET would have grown to, padded with nulls.

#include "persistence/NrbfFormat.h"
#include "persistence/SavePayload.h"
#include "persistence/SaveReadLimits.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Tarnbolt {

/// A payload the reader would refuse under its caps: what() names the value that is too large.
class SaveTooLargeError : public std::length_error {
public:
    using std::length_error::length_error;
};


/// library: the name our classes are written under; other names serve tests that compare with
/// files of the original runtime. Throws SaveTooLargeError for a payload past the reader's caps
/// (limits), so that nothing is written that cannot be read back.
std::vector<std::uint8_t> WriteSave(const SavePayload& payload, std::string_view library = Nrbf::LibraryName,
                                    const SaveReadLimits& limits = {});

}  // namespace Tarnbolt
