#pragma once
// What a bot does to the game: taps, drags and leaving, through the same input model and
// application notifications as a person at the screen (engine/headless/InputScript.h).

#include "engine/headless/InputScript.h"

#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Bots {

class BotHands {
public:
    explicit BotHands(Engine::Scene& scene) : scene_(scene) {}

    /// Taps the middle of the element at the path in the next frame (dropped with a warning in the
    /// log when it is not shown then).
    void Tap(const std::string& path);
    void TapPoint(float x, float y);
    /// One finger from one point to another over `seconds`.
    void Drag(float fromX, float fromY, float toX, float toY, double seconds);
    /// The application goes to the background, the device's clock moves on by `seconds`, and the
    /// application comes back: what a player who leaves the game and returns does.
    void LeaveAndReturn(double seconds);

    /// Hands this frame's finger events to the input model. Call before every frame with the game
    /// time it will have.
    void Feed(double frameTime);
    /// No gesture is running.
    bool Idle() const { return gestures_.empty() && pending_.empty(); }

private:
    Engine::Scene& scene_;
    std::vector<std::string> pending_;  // script lines without their time
    std::vector<Engine::InputScript> gestures_;
};

}  // namespace Bots
