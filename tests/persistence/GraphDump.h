#pragma once
// The canonical dump of a save graph, the same text the peer's Dump.cs prints: one field per
// line, records and texts numbered in the order they are first met (depth first, members in
// declaration order), "again" where one is met a second time. Texts are numbered by value, which
// matches the peer for graphs whose equal texts are one object there.

#include "persistence/SavePayload.h"

#include <string>

namespace Tarnbolt::Testing {

std::string GraphDump(const SavePayload& save);

}  // namespace Tarnbolt::Testing
