// Wakes of routines: the order of routines due in the same frame, stops during a wake, many
// routines waking together, and handles that outlive what they name.
#include "core_test_support.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;
using namespace EngineTest;

namespace {

// Each routine adds its sleeper's name and the frame number to a list that the sleepers of a test
// share, so the order of the list is the order of resumption.
class Sleeper : public Component {
public:
    // Not owned. Woke uses it without a null check, so it must be set before a routine wakes;
    // MakeSleeper does that.
    std::vector<std::string>* wakes = nullptr;
    std::string name;
    RoutineHandle victim;  // stopped by this routine when it wakes
    int count = 0;

    Routine Seconds(double s) {
        co_await WaitSeconds(s);
        Woke();
    }
    Routine Frame() {
        co_await NextFrame();
        Woke();
    }
    Routine Until(long frame) {
        // The frame number is captured by value, so the condition carries its own copy while the
        // routine is suspended.
        co_await WaitUntil([frame] { return Time::FrameCount() >= frame; });
        Woke();
    }
    // Has no end of its own, so each such routine stays in the waiting count until it is stopped
    // or its object is hidden or removed.
    Routine Repeat(double s) {
        for (;;) {
            co_await WaitSeconds(s);
            ++count;
            Woke();
        }
    }

private:
    void Woke() {
        wakes->push_back(name + "@" + std::to_string(Time::FrameCount()));
        // A sleeper without a victim holds an empty handle, which is not running, so nothing is
        // stopped. The victim may belong to another component than the one making this call.
        if (victim.IsRunning()) StopCoroutine(victim);
    }
};

Sleeper& MakeSleeper(std::vector<std::string>& wakes, const std::string& name) {
    auto& sleeper = CreateObject(name).AddComponent<Sleeper>();
    sleeper.wakes = &wakes;
    sleeper.name = name;
    return sleeper;
}

TEST(RoutineWakes, RoutinesDueTogetherResumeInTheOrderTheyBeganWaitingWhateverTheirWait) {
    Scene scene;
    std::vector<std::string> wakes;
    scene.RunFrame(kFrame);  // frame 1, t = 0
    // Frames are 1/60 s: both waits for seconds come due in frame 3 (t = 2/60), the longer one
    // began first.
    auto& longer = MakeSleeper(wakes, "longer");
    // 0.03 s is 1.8 frames and 0.02 s is 1.2 frames. Both round up to 2 frames after frame 1, and
    // sorting by deadline alone would put the shorter one first.
    longer.StartCoroutine(longer.Seconds(0.03));
    auto& condition = MakeSleeper(wakes, "condition");
    condition.StartCoroutine(condition.Until(3));
    auto& shorter = MakeSleeper(wakes, "shorter");
    shorter.StartCoroutine(shorter.Seconds(0.02));
    scene.RunFrame(kFrame);  // frame 2
    auto& frame = MakeSleeper(wakes, "frame");
    // Begins waiting after frame 2, later than the other three, so it comes last in frame 3.
    frame.StartCoroutine(frame.Frame());
    EXPECT_TRUE(wakes.empty());
    scene.RunFrame(kFrame);  // frame 3
    EXPECT_EQ(wakes, (std::vector<std::string>{"longer@3", "condition@3", "shorter@3", "frame@3"}));
    EXPECT_EQ(scene.Routines().WaitingCount(), 0);
}

TEST(RoutineWakes, ARoutineStoppedByOneWakingBeforeItInTheSameFrameDoesNotResume) {
    Scene scene;
    std::vector<std::string> wakes;
    scene.RunFrame(kFrame);
    auto& first = MakeSleeper(wakes, "first");
    auto& second = MakeSleeper(wakes, "second");
    auto& third = MakeSleeper(wakes, "third");
    first.StartCoroutine(first.Seconds(0.5));
    // Both waits are 0.5 s from t = 0 and come due in frame 31. The first began earlier, so it
    // wakes earlier and stops the second while that one is due but not yet resumed.
    first.victim = second.StartCoroutine(second.Seconds(0.5));
    RoutineHandle thirds = third.StartCoroutine(third.Frame());
    RunFrames(scene, 40);
    EXPECT_EQ(wakes, (std::vector<std::string>{"third@2", "first@31"}));
    EXPECT_FALSE(first.victim.IsRunning());
    EXPECT_FALSE(thirds.IsRunning());
    EXPECT_EQ(scene.Routines().WaitingCount(), 0);
}

TEST(RoutineWakes, ManyRoutinesWakingTogetherKeepTheirOrderAndTheirDeadlines) {
    Scene scene;
    std::vector<std::string> wakes;
    scene.RunFrame(kFrame);
    std::vector<Sleeper*> sleepers;
    for (int i = 0; i < 1000; ++i) {
        sleepers.push_back(&MakeSleeper(wakes, std::to_string(i)));
        sleepers.back()->StartCoroutine(sleepers.back()->Repeat(0.5));
    }
    // 0.5 s is 30 frames: the k-th wake of every routine is in frame 1 + 30k, 1000 at a time.
    RunFrames(scene, 600);  // up to frame 601, t = 10 s
    ASSERT_EQ(wakes.size(), 20u * 1000u);
    // The step of 111 samples ten sleepers, from 0 to 999. The rounds run from frame 31 for k = 0
    // to frame 601 for k = 19.
    for (std::size_t k = 0; k < 20; ++k)
        for (std::size_t i = 0; i < 1000; i += 111)
            EXPECT_EQ(wakes[k * 1000 + i], std::to_string(i) + "@" + std::to_string(31 + 30 * k));
    EXPECT_EQ(scene.Routines().WaitingCount(), 1000);
    // Hiding ends the routines of the 500 even sleepers at once, so the count is checked before
    // another frame runs.
    for (int i = 0; i < 1000; i += 2) sleepers[static_cast<std::size_t>(i)]->Owner().SetActive(false);
    EXPECT_EQ(scene.Routines().WaitingCount(), 500);
    RunFrames(scene, 30);
    // The 30 frames up to 631 hold one more wake for each of the 500 odd sleepers.
    EXPECT_EQ(wakes.size(), 20u * 1000u + 500u);
    EXPECT_EQ(wakes.back(), "999@631");
}

TEST(RoutineWakes, AHandleOutlivesItsRoutineAndItsScene) {
    RoutineHandle kept;
    {
        Scene scene;
        std::vector<std::string> wakes;
        auto& sleeper = MakeSleeper(wakes, "s");
        kept = sleeper.StartCoroutine(sleeper.Repeat(1));
        RoutineHandle copy = kept;
        EXPECT_TRUE(copy.IsRunning());
        RunFrames(scene, 3);
        EXPECT_TRUE(kept.IsRunning());
    }
    // The scene and the sleeper are gone here, so the handle must be able to answer without
    // reaching into either.
    EXPECT_FALSE(kept.IsRunning());
    RoutineHandle moved = std::move(kept);
    EXPECT_FALSE(moved.IsRunning());
}

}  // namespace
