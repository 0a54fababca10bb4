#pragma once
// One target type of a hangar: its name, health and how many of it were destroyed there.

#include <cstdint>
#include <optional>
#include <string>

namespace Tarnbolt {

class TargetData {
public:
    /// Takes NameTarget and Health from td; IsBought and AmountDestroyedTargets stay.
    void SetTargetData(const TargetData& td);

    std::optional<std::string> NameTarget;
    float Health = 0;
    bool IsBought = false;
    std::int32_t AmountDestroyedTargets = 0;
};

}  // namespace Tarnbolt
