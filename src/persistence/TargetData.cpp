/*
 * Overwrites a target's description while keeping the progress recorded on it.
 */
#include "persistence/TargetData.h"

namespace Tarnbolt {

void TargetData::SetTargetData(const TargetData& td) {
    NameTarget = td.NameTarget;
    Health = td.Health;
}

}  // namespace Tarnbolt
