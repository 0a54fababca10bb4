#pragma once
// Runs a scene without a window: fixed frame time, as fast as the CPU allows.

#include <functional>
#include <string>

namespace Engine {

class Scene;

struct HeadlessRun {
    double seconds = 10;
    int framesPerSecond = 60;
    /// Called before each frame with the game time the frame will have (scripted input, the clock).
    std::function<void(double)> beforeFrame;
    /// Carries out a restart asked for during a frame (Application::RequestRestart), with its save
    /// file; the new game's frames count their time from 0 again. Without it requests wait.
    std::function<void(std::string savePath)> restart;
};

/// Runs frames until `seconds` of game time have passed, or until SIGINT or SIGTERM arrives (the
/// frame under way is finished first), then sends the application pause notification, as a phone
/// does when the app goes to the background. A restart asked for is carried out after the frame
/// that asked, and the run goes on with the new game. Returns the frames run.
long RunHeadless(Scene& scene, const HeadlessRun& run);

}  // namespace Engine
