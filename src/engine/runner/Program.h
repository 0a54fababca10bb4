#pragma once
// The game program: sets up the services from the command line, loads the content and runs it in a
// window or headless.

#include "engine/runner/Options.h"

#include <functional>

namespace Engine {

class Scene;

/// Plays a headless run from inside the program: called before every frame with the game time the
/// frame will have, after the clock and any scripted input have moved to it.
using HeadlessPlayer = std::function<void(Scene& scene, double frameTime)>;

/// Returns the process exit code: 0 on success, 1 when the start failed (bad content, a folder that
/// cannot be made), with the reason written to stderr.
int RunProgram(const Options& options, const HeadlessPlayer& player = {});

}  // namespace Engine
