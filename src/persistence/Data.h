#pragma once
// The player's money, highest money, save date and two flags: one per game, held by the save store.

#include <cstdint>
#include <optional>
#include <string>

namespace Tarnbolt {

class Data {
public:
    /// The start of a new game: 1 at tier 1 in the wallet and as the highest money, date stamped
    /// now. The two flags stay.
    void Reset();
    /// Date becomes the current local date and time in the current culture's short date and long
    /// time (whole seconds), the form the culture's parser reads back.
    void SetDateNow();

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
