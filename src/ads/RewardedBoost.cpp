/*
 * Runs a boost's countdown through its callbacks and words its length for the offer.
 */
#include "ads/RewardedBoost.h"

#include "platform/Time.h"

#include <cmath>

namespace Tarnbolt {

Engine::Routine RewardedBoost::CountDown() const {
    // Read once, so a later change of the length does not alter a running countdown.
    float time = Length();
    while (RunsAtZero ? time >= 0 : time > 0) {
        co_await Engine::EndOfFrame();
        time -= Engine::Time::DeltaTime();
        // The last tick may get a negative time: 0.01 left less a 0.016 frame gives -0.006.
        if (Tick) Tick(time);
    }
    if (Ended) Ended();
    // Last: switching the shoot boost off ends every routine of its tank, this one included.
    Switch(false);
}

std::string RewardedBoost::Offer() const { return LengthText(Length()) + " of " + Gives; }

std::string LengthText(float seconds) {
    // Rounded before splitting: 3661.4 becomes 3661 and reads "1h 1m 1s"; infinity and NaN count
    // as 0.
    const long long whole = std::isfinite(seconds) ? std::llround(seconds) : 0;
    const long long parts[] = {whole / 86400, whole / 3600 % 24, whole / 60 % 60, whole % 60};
    const char* units[] = {"d", "h", "m", "s"};
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] == 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(parts[i]) + units[i];
    }
    return text.empty() ? "0s" : text;
}

}  // namespace Tarnbolt
