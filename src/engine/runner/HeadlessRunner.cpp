#include "engine/runner/HeadlessRunner.h"

#include "engine/core/Scene.h"

#include <cmath>

namespace Engine {

long RunHeadless(Scene& scene, const HeadlessRun& run) {
    const int fps = run.framesPerSecond > 0 ? run.framesPerSecond : 60;
    const float frameTime = 1.0f / static_cast<float>(fps);
    // Frame 1 has time 0, so a run of S seconds at F frames per second is S*F + 1 frames.
    const long frames = static_cast<long>(std::llround(run.seconds * fps)) + 1;
    for (long i = 0; i < frames; ++i) {
        if (run.beforeFrame) run.beforeFrame(static_cast<double>(i) / fps);
        scene.RunFrame(frameTime);
    }
    scene.SendApplicationPause(true);
    return frames;
}

}  // namespace Engine
