#pragma once
// The four entries of a save, in file order: the Data record, the tank list, the hangar list and
// the truck record. Records are shared: a hangar's TankData may be the same object as an entry
// of tankData, and it is written once and read back as one object.

#include "persistence/Data.h"
#include "persistence/HangarData.h"
#include "persistence/TankData.h"
#include "persistence/TargetDriverData.h"

#include <memory>
#include <vector>

namespace Tarnbolt {

struct SavePayload {
    std::shared_ptr<Data> data;
    std::vector<std::shared_ptr<TankData>> tankData;
    std::vector<std::shared_ptr<HangarData>> hangarData;
    std::shared_ptr<TargetDriverData> targetDriver;
};

}  // namespace Tarnbolt
