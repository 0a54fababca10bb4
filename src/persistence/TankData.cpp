/*
 * Creates tank records with a non-null upgrade record, which a reset leaves in place.
 */
#include "persistence/TankData.h"

namespace Tarnbolt {

TankData::TankData() : UpgrateData(std::make_shared<UpgrateTankData>()) {}

void TankData::Reset() {
    IsAutoShoot = false;
    IsBought = false;
}

bool TankData::IsBoughtTank() const { return IsBought; }

}  // namespace Tarnbolt
