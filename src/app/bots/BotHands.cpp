/*
 * Queues taps and drags as script lines without a time, which Feed stamps with the frame's time,
 * parses and plays; a leave skips the queue and happens at once.
 */
#include "app/bots/BotHands.h"

#include "engine/clock/ClockControl.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <sstream>

namespace Bots {

void BotHands::Tap(const std::string& path) { pending_.push_back("tap " + path); }

void BotHands::TapPoint(float x, float y) {
    std::ostringstream line;
    line << "tap " << x << ' ' << y;
    pending_.push_back(line.str());
}

void BotHands::Drag(float fromX, float fromY, float toX, float toY, double seconds) {
    std::ostringstream line;
    line << "drag " << fromX << ' ' << fromY << ' ' << toX << ' ' << toY << ' ' << seconds;
    pending_.push_back(line.str());
}

void BotHands::LeaveAndReturn(double seconds) {
    scene_.SendApplicationPause(true);
    // Moved between the two notifications, so the gap falls inside the pause; with no clock set,
    // nothing is added.
    if (Engine::Clock::IsSet()) Engine::Clock::Advance(seconds);
    scene_.SendApplicationPause(false);
}

void BotHands::Feed(double frameTime) {
    for (const std::string& line : pending_) {
        std::ostringstream script;
        // The default six digits would write 1234.5678 as 1234.57, later than this frame.
        script.precision(17);
        script << frameTime << ' ' << line << '\n';
        gestures_.push_back(Engine::InputScript::Parse(script.str(), "bot"));
    }
    pending_.clear();
    for (Engine::InputScript& gesture : gestures_) gesture.Feed(scene_, frameTime);
    // An unfinished drag stays for the next frames and keeps Idle() false.
    std::erase_if(gestures_, [](const Engine::InputScript& gesture) { return gesture.Finished(); });
}

}  // namespace Bots
