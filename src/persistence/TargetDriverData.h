#pragma once
// The supply truck in use: its trip, load and unload figures and the prices of their upgrades.

#include <cstdint>

namespace Tarnbolt {

class TargetDriverData {
public:
    /// Does nothing: the truck upgrade panel sets the truck's prices.
    void SetPrice();

    /// Seconds to wait before the next trip.
    float DealySpawn = 0;
    float Speed = 0;
    /// Target packages carried per trip.
    std::int32_t AmountTargets = 0;
    /// Seconds to unload at a hangar.
    float UnloadTimeTargets = 0;
    float SpeedPrice = 0;
    std::int32_t SpeedPriceTier = 0;
    float AmountTargetsPrice = 0;
    std::int32_t AmountTargetsPriceTier = 0;
    float UnloadTimeTargetsPrice = 0;
    std::int32_t UnloadTimeTargetsPriceTier = 0;
    float DealySpawnPrice = 0;
    std::int32_t DealySpawnPriceTier = 0;
};

}  // namespace Tarnbolt
