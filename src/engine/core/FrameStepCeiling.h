#pragma once
// The longest game time that one frame covers, the same for every runner: the window, headless runs
// and the browser. A stall (a debugger, a slow disk, a page in the background) is not made up in one
// long frame, whose step could carry a truck past its stops or a countdown past its end in one go;
// time that a paused or stalled game missed is what offline earnings pay for.

namespace Engine {

inline constexpr float kMaxFrameStep = 0.25f;

/// The game time that a frame measured as `delta` seconds covers: within [0, kMaxFrameStep]. A
/// negative measure (a clock set back) and one that is not a number count as no time.
constexpr float BoundFrameStep(float delta) {
    if (!(delta > 0)) return 0;
    return delta < kMaxFrameStep ? delta : kMaxFrameStep;
}

}  // namespace Engine
