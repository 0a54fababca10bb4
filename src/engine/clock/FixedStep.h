#pragma once
// The game time of a run with a fixed frame rate. Frame i (counting from 0) is at i / rate seconds,
// computed in double from the frame count, so frame 50 × 100 of a 50 fps run is at exactly 100 s.
// Summing the float step instead falls behind: 0.02 and 0.04 are not floats, and after about 45 s the
// sum lies more than a microsecond short of a whole second.

namespace Engine {

class FixedStep {
public:
    /// A rate below 1 is taken as 60 frames per second.
    explicit FixedStep(int framesPerSecond) : rate_(framesPerSecond > 0 ? framesPerSecond : 60) {}

    int Rate() const { return rate_; }
    /// Seconds a frame covers, as the frame's delta time.
    float DeltaTime() const { return 1.0f / static_cast<float>(rate_); }
    /// Game time of frame `index`, the first frame being 0.
    double TimeOfFrame(long index) const { return static_cast<double>(index) / rate_; }

private:
    int rate_;
};

}  // namespace Engine
