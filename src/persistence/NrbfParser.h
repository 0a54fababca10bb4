#pragma once
// Reads an MS-NRBF stream into a Graph, accepting only what a save may hold: the header, the
// library records, texts, the six record classes and the lists of records with exactly their
// members and member types, arrays of records behind the lists, the root object array,
// references, nulls and null runs. Everything else is refused with a SaveFormatError.
//
// Checked while reading: the caps of SaveReadLimits (array lengths against the bytes left before
// anything is allocated), positive and unique object ids, libraries declared before use, class
// layouts, Boolean values, UTF-8 texts. Checked at the end: every reference names an object of
// the stream, and the root is an object array. Forward references are fine.

#include "persistence/NrbfGraph.h"
#include "persistence/SaveReadLimits.h"

#include <cstdint>
#include <span>

namespace Tarnbolt::Nrbf {

Graph ParseStream(std::span<const std::uint8_t> bytes, const SaveReadLimits& limits);

}  // namespace Tarnbolt::Nrbf
