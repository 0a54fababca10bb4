#pragma once
// Runs a scene without a window: fixed frame time, as fast as the CPU allows.

#include <functional>

namespace Engine {

class Scene;

struct HeadlessRun {
    double seconds = 10;
    int framesPerSecond = 60;
    /// Called before each frame with the game time the frame will have (scripted input, the clock).
    std::function<void(double)> beforeFrame;
};

/// Runs frames until `seconds` of game time have passed, or until SIGINT or SIGTERM arrives (the
/// frame under way is finished first), then sends the application pause notification, as a phone
/// does when the app goes to the background. Returns the frames run.
long RunHeadless(Scene& scene, const HeadlessRun& run);

}  // namespace Engine
