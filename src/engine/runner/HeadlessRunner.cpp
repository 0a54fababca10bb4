#include "engine/runner/HeadlessRunner.h"

#include "engine/clock/FixedStep.h"
#include "engine/core/Scene.h"
#include "engine/runner/QuitSignals.h"
#include "engine/services/RestartRequest.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

long RunHeadless(Scene& scene, const HeadlessRun& run) {
    const FixedStep step(run.framesPerSecond);
    // Frame 1 has time 0, so a run of S seconds at F frames per second is S*F + 1 frames.
    const long frames = static_cast<long>(std::llround(run.seconds * step.Rate())) + 1;
    const QuitSignals signals;
    long i = 0;
    long gameFrame = 0;  // frames of the game now running; a restart begins a new game at 0
    for (; i < frames && !signals.Raised(); ++i, ++gameFrame) {
        const double time = step.TimeOfFrame(i);
        if (run.beforeFrame) run.beforeFrame(time);
        scene.RunFrame(step.DeltaTime(), step.TimeOfFrame(gameFrame));
        if (!run.restart) continue;
        if (std::optional<std::string> savePath = TakeRestartRequest()) {
            run.restart(std::move(*savePath));
            gameFrame = -1;
        }
    }
    scene.SendApplicationPause(true);
    return i;
}

}  // namespace Engine
