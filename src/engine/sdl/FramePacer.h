#pragma once
// Frame pacing for the window: when the next frame starts and how much game time a frame covers.
//
// Frames are due at fixed steps of 1/rate seconds. A late frame does not make the following ones
// come sooner to catch up: once a frame is late by a whole step or more, the steps count from it.
// Times are seconds of any steady clock.

namespace Engine {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond);
    void SetRate(int framesPerSecond);
    int Rate() const { return rate_; }

    /// A frame starts at `now`: returns its delta time, the time since the previous frame started
    /// (one step for the first frame and after Restart; never negative). The scene bounds what one
    /// frame covers (engine/core/FrameStepCeiling.h).
    float BeginFrame(double now);
    /// How long to wait from `now` until the next frame is due (0 when it is due already).
    double WaitBeforeNextFrame(double now) const;
    /// The next frame starts the count afresh (after the game was paused).
    void Restart() { started_ = false; }

private:
    int rate_;
    double step_;
    bool started_ = false;
    double lastStart_ = 0;
    double nextDue_ = 0;
};

}  // namespace Engine
