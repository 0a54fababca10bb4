/*
 * Runs routines on a component in a scene stepped by hand and checks when they resume and what
 * ends them. The routines leave traces in a log, a tick counter and a list of times, which the
 * tests compare after a known number of frames. The first RunFrame is frame 1 at time 0, so frame
 * n is at (n - 1) / 60 s and an added or dropped RunFrame call shifts the expected numbers.
 */
#include "core_test_support.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTest;

namespace {

// Records, per resumption, the frame and the step it resumed in.
class Waiter : public Component {
public:
    std::vector<std::string> log;
    // Set by Update and cleared only by the tests, so it tells whether Update has run since the
    // last clearing.
    bool updatedThisFrame = false;
    int ticks = 0;
    std::vector<double> tickTimes;

    void Update() override { updatedThisFrame = true; }
    // An entry such as "next frame@2+" holds the text, the frame number and a plus if
    // updatedThisFrame was set at that moment, else a minus.
    void Mark(const char* what) {
        log.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount()) +
                      (updatedThisFrame ? "+" : "-"));
    }

    Routine OneOfEach() {
        Mark("first step");
        co_await NextFrame();
        Mark("next frame");
        co_await EndOfFrame();
        Mark("end of frame");
        co_await WaitSeconds(0.5);
        Mark("half second");
    }

    // Waits before it counts, so Ticker(1, 0.5) leaves ticks unchanged at the start and adds one
    // after half a second.
    Routine Ticker(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            co_await WaitSeconds(seconds);
            ++ticks;
            tickTimes.push_back(Time::TimeSinceStart());
        }
    }

    Routine Forever() {
        while (true) {
            co_await NextFrame();
            ++ticks;
        }
    }

    Routine StopsItself() {
        ++ticks;
        // The stop comes from inside the routine's own first step, while its code is still
        // running. The code goes on to the next wait and is not resumed from there.
        StopAllCoroutines();
        co_await NextFrame();
        ++ticks;  // never reached
    }
};


TEST(Routines, FirstStepRunsInsideStartAndEachWaitResumesAtItsStep) {
    Scene scene;
    auto& waiter = CreateObject("w").AddComponent<Waiter>();
    scene.RunFrame(kFrame);  // frame 1: Start
    // Frame 1 already ran Update and set the flag. Without this clearing the first step would be
    // logged with a plus.
    waiter.updatedThisFrame = false;
    waiter.StartCoroutine(waiter.OneOfEach());
    ASSERT_EQ(waiter.log.size(), 1u);
    EXPECT_EQ(waiter.log[0], "first step@1-");

    waiter.updatedThisFrame = false;
    scene.RunFrame(kFrame);  // frame 2: next frame resumes after Update; end of frame in the same frame
    ASSERT_EQ(waiter.log.size(), 3u);
    EXPECT_EQ(waiter.log[1], "next frame@2+");
    EXPECT_EQ(waiter.log[2], "end of frame@2+");

    // Half a second counted from frame 2 (t = 1/60): due at t = 31/60, which is frame 32.
    for (int frame = 3; frame <= 31; ++frame) scene.RunFrame(kFrame);
    EXPECT_EQ(waiter.log.size(), 3u);
    scene.RunFrame(kFrame);
    ASSERT_EQ(waiter.log.size(), 4u);
    EXPECT_EQ(waiter.log[3].substr(0, 15), "half second@32+");
    EXPECT_EQ(waiter.RunningRoutineCount(), 0);
}

// A seventh of a second is 8.57 frames. If each wait were counted from the frame that resumed the
// routine, it would round up to 9 frames and 100 ticks would take 900 frames instead of about 858.
TEST(Routines, RepeatedWaitsDoNotDrift) {
    Scene scene;
    auto& waiter = CreateObject("w").AddComponent<Waiter>();
    // 1/7 s is not a whole number of frames, so each resumption comes a little after its due time.
    waiter.StartCoroutine(waiter.Ticker(100, 1.0 / 7.0));
    double end = 100.0 / 7.0;
    // 100 / 7 s is 857.14 frames, cut to 857. The two extra make 859, whose last frame is at 858 /
    // 60 = 14.3 s, just past the last due time of 14.286 s.
    int frames = static_cast<int>(end * 60) + 2;
    RunFrames(scene, frames);
    ASSERT_EQ(waiter.ticks, 100);
    // Every tick happened in the first frame at or after its exact due time.
    for (int i = 0; i < 100; ++i) {
        double due = (i + 1) / 7.0;
        EXPECT_GE(waiter.tickTimes[i], due - 1e-6) << i;
        EXPECT_LT(waiter.tickTimes[i], due + kFrame + 1e-6) << i;
    }
}

TEST(Routines, EndWhenTheirObjectIsHiddenOrRemovedOrStopped) {
    Scene scene;
    GameObject& object = CreateObject("w");
    auto& waiter = object.AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.Forever());
    RunFrames(scene, 3);
    EXPECT_EQ(waiter.ticks, 3);
    object.SetActive(false);
    object.SetActive(true);
    RunFrames(scene, 3);
    EXPECT_EQ(waiter.ticks, 3);  // hiding ended it; showing does not bring it back

    // Two routines from the same method run side by side, so one frame takes ticks from 3 to 5.
    waiter.StartCoroutine(waiter.Forever());
    waiter.StartCoroutine(waiter.Forever());
    RunFrames(scene, 1);
    EXPECT_EQ(waiter.ticks, 5);
    waiter.StopAllCoroutines();
    RunFrames(scene, 1);
    EXPECT_EQ(waiter.ticks, 5);

    waiter.ticks = 0;
    waiter.StartCoroutine(waiter.StopsItself());
    RunFrames(scene, 2);
    EXPECT_EQ(waiter.ticks, 1);

    auto handle = waiter.StartCoroutine(waiter.Forever());
    EXPECT_TRUE(handle.IsRunning());
    // The object stays until the end of the next frame, so the handle is tested only after one
    // more frame has run.
    Destroy(object);
    RunFrames(scene, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scene.Routines().WaitingCount(), 0);
}

TEST(Routines, AStoppedWaitForSecondsNoLongerCountsAsWaiting) {
    Scene scene;
    auto& waiter = CreateObject("w").AddComponent<Waiter>();
    auto longWait = waiter.StartCoroutine(waiter.Ticker(1, 60.0));
    waiter.StartCoroutine(waiter.Ticker(1, 0.5));
    RunFrames(scene, 1);
    EXPECT_EQ(scene.Routines().WaitingCount(), 2);
    // The stopped wait had almost 60 s left. The count must drop now and not when that deadline
    // would have come.
    waiter.StopCoroutine(longWait);
    RunFrames(scene, 1);
    EXPECT_EQ(scene.Routines().WaitingCount(), 1);
    RunFrames(scene, 60);
    EXPECT_EQ(waiter.ticks, 1);
    EXPECT_EQ(scene.Routines().WaitingCount(), 0);
}

TEST(Routines, StartingOnAHiddenObjectIsRefused) {
    Scene scene;
    GameObject& object = CreateObject("w");
    auto& waiter = object.AddComponent<Waiter>();
    object.SetActive(false);
    // A refused start still returns a handle, which reports that nothing is running.
    auto handle = waiter.StartCoroutine(waiter.Forever());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(waiter.RunningRoutineCount(), 0);
}

}  // namespace
