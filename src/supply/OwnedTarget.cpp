/*
 * Scans a hangar's owned records in list order, skipping empty or unnamed ones, and returns shared
 * ownership of the first whose name contains the entry's.
 */
#include "supply/OwnedTarget.h"

#include <string>

namespace Tarnbolt::OwnedTarget {

std::shared_ptr<TargetData> Find(const HangarData& hangar, const TargetItem& item) {
    if (!item.targetData || !item.targetData->NameTarget) return nullptr;
    const std::string& name = *item.targetData->NameTarget;
    for (const auto& owned : hangar.targetsData) {
        if (owned && owned->NameTarget && owned->NameTarget->find(name) != std::string::npos) return owned;
    }
    return nullptr;
}

}  // namespace Tarnbolt::OwnedTarget
