/*
 * Sets up a hangar's record and keeps its tank id and remaining time in step.
 */
#include "persistence/HangarData.h"

namespace Tarnbolt {

void HangarData::Reset() {
    IsBought = false;
    IsBuilt = false;
    Level = 0;
    XpLevel = 0;
    Price = 100;
    PriceTier = 0;
    AmountSpaceTargets = 1;
    TankData = nullptr;
    BuildTime = 5;
}

bool HangarData::IsBoughtHangar() const { return IsBought; }

bool HangarData::IsBuiltHangar() const { return IsBuilt; }

void HangarData::SetTankData(const std::shared_ptr<Tarnbolt::TankData>& td) {
    TankData = td;
    TankId = td ? td->Id : std::nullopt;
}

// Adds to the build time, so calling twice counts twice: after Reset, 10 makes both times 5 + 10 =
// 15.
void HangarData::SetBuiltTime(float timer) {
    BuildTime = BuildTime + timer;
    RemainingBuildTime = BuildTime;
}

void HangarData::SetTankPriceConst(float price) { TankPriceConst = price; }

}  // namespace Tarnbolt
