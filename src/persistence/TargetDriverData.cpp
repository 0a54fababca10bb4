/*
 * Holds one empty price setter; calling it changes no field.
 */
#include "persistence/TargetDriverData.h"

namespace Tarnbolt {

void TargetDriverData::SetPrice() {}

}  // namespace Tarnbolt
