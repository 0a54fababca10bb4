#pragma once
// The game program: sets up the services from the command line, loads the content and runs it in a
// window or headless.

#include "engine/runner/Options.h"

namespace Engine {

/// Returns the process exit code: 0 on success, 1 when the start failed (bad content, a folder that
/// cannot be made), with the reason written to stderr.
int RunProgram(const Options& options);

}  // namespace Engine
