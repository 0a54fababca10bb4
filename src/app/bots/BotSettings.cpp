#include "app/bots/BotSettings.h"

namespace Bots {

std::optional<BotSettings> BotNamed(const std::string& name) {
    // A patient player sits with the game for an hour and takes a quarter of an hour off; an idle one
    // looks in for a few minutes every hour.
    if (name == "patient") return BotSettings{.name = name, .presses = true, .playSeconds = 3600, .awaySeconds = 900};
    if (name == "idle") return BotSettings{.name = name, .presses = false, .playSeconds = 300, .awaySeconds = 3300};
    return std::nullopt;
}

}  // namespace Bots
