#pragma once
// The bots there are and how each plays.

#include <optional>
#include <string>

namespace Bots {

struct BotSettings {
    std::string name;
    /// Presses the shoot area of one hangar at a time, at most three taps a second in all.
    bool presses = false;
    /// Asks for rewarded advertisements where the game offers them and sits through plain ones;
    /// otherwise refuses both (skips a plain advertisement as soon as it can).
    bool watchesAds = false;
    /// How long a tank's shoot boost lasts, as a player learns by watching the tank: a watching bot
    /// asks for it on its newest tank again once it is over. 0: never asked for.
    double shootBoostSeconds = 0;
    /// Seconds of play between leaves, and seconds away each time; no leaves when play is 0.
    double playSeconds = 0;
    double awaySeconds = 0;
};

/// `patient` (buys the cheapest useful thing as soon as it can pay, presses) or `idle` (only buys).
std::optional<BotSettings> BotNamed(const std::string& name);

}  // namespace Bots
