#pragma once
// Which of a hangar's owned target records stands for a catalogue entry: the first whose name
// contains the entry's name (ordinal, case-sensitive). Names are matched by containment, not
// equality, so an owned "Steel Plate Mk2" also owns the catalogue's "Steel Plate".

#include "persistence/HangarData.h"
#include "persistence/TargetData.h"
#include "supply/TargetItem.h"

#include <memory>

namespace Tarnbolt::OwnedTarget {

/// The first matching owned record, or empty when the hangar does not own the entry's type (or
/// the entry has no name).
std::shared_ptr<TargetData> Find(const HangarData& hangar, const TargetItem& item);

}  // namespace Tarnbolt::OwnedTarget
