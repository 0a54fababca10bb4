/*
 * Tracks a due time that BeginFrame advances and WaitBeforeNextFrame measures against.
 */
#include "engine/sdl/FramePacer.h"

#include <algorithm>

namespace Engine {

FramePacer::FramePacer(int framesPerSecond) : rate_(0), step_(0) { SetRate(framesPerSecond); }

void FramePacer::SetRate(int framesPerSecond) {
    // The floor of 1 keeps the division from hitting zero.
    rate_ = std::clamp(framesPerSecond, 1, 1000);
    step_ = 1.0 / rate_;
}

float FramePacer::BeginFrame(double now) {
    float delta = static_cast<float>(step_);
    if (started_) delta = static_cast<float>(std::max(now - lastStart_, 0.0));
    // At rate 50 and due 1.00, starting at 1.01 makes 1.02 due next; starting at 1.03 makes it
    // 1.05.
    if (!started_ || now - nextDue_ >= step_) {
        nextDue_ = now + step_;
    } else {
        nextDue_ += step_;
    }
    started_ = true;
    lastStart_ = now;
    return delta;
}

double FramePacer::WaitBeforeNextFrame(double now) const { return started_ ? std::max(0.0, nextDue_ - now) : 0.0; }

}  // namespace Engine
