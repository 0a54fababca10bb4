// Frame pacing with a made-up clock: frames keep their cadence, late frames are not made up for,
// and the game time of a frame follows the real time between frames within bounds.
#include "engine/sdl/FramePacer.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(FramePacer, FramesAreDueAtFixedStepsWhateverTheWorkTakes) {
    FramePacer pacer(60);
    const double step = 1.0 / 60;
    double now = 10;
    EXPECT_FLOAT_EQ(pacer.BeginFrame(now), static_cast<float>(step)) << "the first frame covers one step";
    // Work of varying length; waiting as told keeps every start on the grid.
    const double work[] = {0.002, 0.010, 0.016, 0.0001};
    for (int i = 0; i < 4; ++i) {
        now += work[i];
        now += pacer.WaitBeforeNextFrame(now);
        EXPECT_NEAR(now, 10 + (i + 1) * step, 1e-9) << i;
        EXPECT_NEAR(pacer.BeginFrame(now), step, 1e-6);
    }
}

TEST(FramePacer, ALateFrameRestartsTheGridInsteadOfRushingTheNextOnes) {
    FramePacer pacer(30);
    const double step = 1.0 / 30;
    pacer.BeginFrame(0);
    double now = 0.1;  // two steps late
    EXPECT_NEAR(pacer.BeginFrame(now), 0.1, 1e-6);
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(now), step, 1e-9) << "a whole step to the next frame";

    // Slightly late (less than a step): the grid holds.
    now += step + 0.005;
    pacer.BeginFrame(now);
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(now), step - 0.005, 1e-9);
}

TEST(FramePacer, AFramesTimeIsMeasuredAsItCameAndRestartsAfterAPause) {
    FramePacer pacer(60);
    pacer.BeginFrame(0);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(5), 5) << "a stall is measured; the scene bounds what a frame covers";
    pacer.Restart();  // minimized for an hour
    EXPECT_FLOAT_EQ(pacer.BeginFrame(3600), 1.0f / 60);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(3599), 0) << "a clock that steps back gives no negative time";
}

}  // namespace
