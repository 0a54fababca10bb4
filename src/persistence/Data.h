#pragma once
// The player's money, highest money, save date and two flags: one per game, held by the save store.

#include <cstdint>
#include <optional>
#include <string>

namespace Tarnbolt {

class Data {
public:
    bool isFirstStartComplete = false;
    /// The wallet as tiered money: Money × 1000^MoneyTier.
    float Money = 0;
    std::int32_t MoneyTier = 0;
    /// The highest money reached, the base of hangar prices and offline earnings.
    float MaxMoney = 0;
    std::int32_t MaxMoneyTier = 0;
    /// Local date and time of the last stamp, in the device culture's short date and long time form.
    std::optional<std::string> Date;
    /// While true the game's sound plays.
    bool isMuteAudio = false;
};

}  // namespace Tarnbolt
