/*
 * Runs scenes without a window for a set span of game time and checks the frame count, the times
 * and the closing pause, then checks how command-line options are read. The runner takes its
 * length and frame rate from a HeadlessRun, and components in the scene record what reaches them.
 * Frames are counted from 1 and the first is at time 0, so a run of s seconds has s × fps + 1
 * frames.
 */
#include "engine/core/Scene.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/runner/Options.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct PauseLog : Component {
    std::vector<std::pair<bool, double>> events;
    int updates = 0;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { events.push_back({paused, Time::TimeSinceStart()}); }
};

// Both ends of the span get a frame: 2 s at 30 frames per second is 60 steps and so 61 frames, the
// first at 0 and the last at 2.0. The pause comes once, with true, and no resume follows it.
TEST(HeadlessRunner, RunsTheGameTimeAskedForThenPausesTheApplicationOnce) {
    Scene scene;
    auto& log = CreateObject("log").AddComponent<PauseLog>();
    HeadlessRun run;
    run.seconds = 2;
    run.framesPerSecond = 30;
    std::vector<double> times;
    // Called with the time of the frame about to run, so the list starts at 0.
    run.beforeFrame = [&](double t) { times.push_back(t); };
    long frames = RunHeadless(scene, run);
    EXPECT_EQ(frames, 61);
    EXPECT_NEAR(scene.Time(), 2.0, 1e-6);
    EXPECT_EQ(times.front(), 0.0);
    EXPECT_NEAR(times.back(), 2.0, 1e-9);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(log.events[0].first);
    EXPECT_EQ(log.updates, 61);  // Start and the first Update both run in frame 1
}

// Waits of whole seconds, each noting the frame it resumed in.
struct SecondsWaiter : Component {
    double seconds = 1;
    std::vector<long> resumedFrames;
    // Each wait begins in the frame where the last one ended, so a single late wake would shift
    // all the later ones. The loop has no end of its own; the routine is still waiting when the
    // run is over.
    Routine Wait() {
        while (true) {
            co_await WaitSeconds(seconds);
            resumedFrames.push_back(Time::FrameCount());
        }
    }
};

class WholeSecondWaits : public ::testing::TestWithParam<int> {};

// A day has 86400 seconds, over five million frames at 60 per second, so even a tiny error per
// frame would add up to a wrong frame. The short wait tests many restarts, the long one many
// frames within a single wait.
TEST_P(WholeSecondWaits, ResumeInTheFrameOfTheirSecondOverADay) {
    const int fps = GetParam();
    Scene scene;
    auto& everySecond = CreateObject("every second").AddComponent<SecondsWaiter>();
    auto& hundred = CreateObject("a hundred seconds").AddComponent<SecondsWaiter>();
    hundred.seconds = 100;
    everySecond.StartCoroutine(everySecond.Wait());
    hundred.StartCoroutine(hundred.Wait());
    HeadlessRun run;
    run.seconds = 24 * 3600;
    run.framesPerSecond = fps;
    RunHeadless(scene, run);

    // Compared exactly on purpose: a clock that summed rounded frame times would drift away from
    // the whole number.
    EXPECT_EQ(scene.Time(), 24 * 3600.0);
    // Frame 1 is at 0 s, so second k is frame k × fps + 1.
    ASSERT_EQ(everySecond.resumedFrames.size(), 24u * 3600u);
    // At 25 frames per second the first second falls in frame 26 and the second in frame 51.
    // ASSERT stops at the first miss instead of reporting thousands.
    for (std::size_t k = 1; k <= everySecond.resumedFrames.size(); ++k)
        ASSERT_EQ(everySecond.resumedFrames[k - 1], static_cast<long>(k) * fps + 1) << "second " << k << " at " << fps;
    ASSERT_EQ(hundred.resumedFrames.size(), 864u);
    EXPECT_EQ(hundred.resumedFrames.front(), 100L * fps + 1);
    EXPECT_EQ(hundred.resumedFrames.back(), 86400L * fps + 1);
}

// None of these rates has a frame time that binary floating point holds exactly.
INSTANTIATE_TEST_SUITE_P(FrameRates, WholeSecondWaits, ::testing::Values(25, 30, 50, 60));

TEST(Options, ReadsEveryOptionAndRefusesBadValuesWithAMessage) {
    std::string error;
    auto options = ParseOptions({"--headless", "--seconds", "12.5", "--seed", "7", "--fps", "30", "--report", "r.json",
                                 "--script", "s.txt", "--data-dir", "d", "--now", "2026-12-22T10:00:00",
                                 "--culture", "de_DE", "--ads", "off", "--screenshot", "a.png",
                                 "--safe-area", "90,60"},
                                error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->seconds, 12.5);
    EXPECT_EQ(*options->seed, 7u);
    EXPECT_EQ(options->fps, 30);
    EXPECT_EQ(options->reportPath, "r.json");
    EXPECT_EQ(options->ads, "off");
    EXPECT_EQ(options->safeArea, (SafeAreaInsets{90, 60}));
    // The word stands for a ready-made pair of insets, where the list above gave the numbers
    // themselves.
    EXPECT_EQ(ParseOptions({"--safe-area", "phone"}, error)->safeArea, kPhoneSafeArea);

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Messages are compared whole, so the limits and the quoted input are part of what is fixed
    // here: a change to a range or its wording must be made in this table too.
    for (const Case& c : std::vector<Case>{
             {{"--seconds", "soon"}, "--seconds needs a number of seconds from 0 to 1000000000, not 'soon'"},
             {{"--seconds", "-1"}, "--seconds needs a number of seconds from 0 to 1000000000, not '-1'"},
             {{"--seconds", "1e300"}, "--seconds needs a number of seconds from 0 to 1000000000, not '1e300'"},
             {{"--data-dir", ""}, "--data-dir needs a folder, not an empty text"},
             {{"--script", ""}, "--script needs a file, not an empty text"},
             {{"--seed", "x"}, "--seed needs a whole number from 0 to 4294967295, not 'x'"},
             {{"--fps", "0"}, "--fps needs a whole number from 4 to 240, not '0'"},
             {{"--fps", "3"}, "--fps needs a whole number from 4 to 240, not '3'"},
             {{"--ads", "maybe"}, "--ads is on or off, not 'maybe'"},
             {{"--renderer", "vulkan"}, "--renderer is auto, gpu or software, not 'vulkan'"},
             {{"--report"}, "--report needs a value"},
             {{"--safe-area", "notch"},
              "--safe-area is phone, none or TOP,BOTTOM in design pixels from 0 to 320, not 'notch'"},
             {{"--safe-area", "400,0"},
              "--safe-area is phone, none or TOP,BOTTOM in design pixels from 0 to 320, not '400,0'"},
             {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
         }) {
        // The same error string serves all the cases, so each refusal has to replace the message
        // left by the one before.
        EXPECT_FALSE(ParseOptions(c.arguments, error));
        EXPECT_EQ(error, c.message);
    }
    EXPECT_NE(OptionsHelp().find("--screenshot"), std::string::npos);
}

}  // namespace
