// The application's life in the real window loop: minimizing pauses (the game saves) and stops the
// frames, restoring resumes, and every way of ending sends the pause before the loop returns. The
// frames are paced by the loop's virtual clock, except in the one run on the real clock.
#include "window_test_support.h"

#include "engine/core/LogSinks.h"
#include "engine/core/Scene.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

using namespace Engine;
using namespace WindowTest;

namespace {

// Writes "pause@<frame>" and "resume@<frame>" for the notifications it gets.
class PauseJournal : public Component {
public:
    explicit PauseJournal(std::vector<std::string>& lines) : lines_(lines) {}
    void OnApplicationPause(bool paused) override {
        lines_.push_back(std::string(paused ? "pause@" : "resume@") + std::to_string(Time::FrameCount()));
    }

private:
    std::vector<std::string>& lines_;
};

struct WindowLife : ::testing::Test {
    WindowLife() {
        ChooseDrivers();
        CreateObject("Game").AddComponent<PauseJournal>(journal);
    }
    int Run(Script& script, double seconds = 0, bool virtualClock = true) {
        WindowOptions options;
        options.size = {180, 320};
        options.softwareRenderer = true;
        options.seconds = seconds;
        options.virtualClock = virtualClock;
        options.beforeEvents = script.Runner();
        return RunWindow(scene, options);
    }

    Scene scene;
    std::vector<std::string> journal;
};

TEST_F(WindowLife, MinimizingPausesOnceAndStopsTheFramesRestoringResumes) {
    Script script;
    script.Wait(3)
        .Then([] {
            // Window systems tell of a minimize in more than one way.
            PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
            PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        })
        .Wait(3)  // paused: the loop turns without frames
        .Then([] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); })
        .Wait(2);
    ASSERT_EQ(Run(script), 0);
    // 3 frames, paused (no frame while away), resumed, a frame in the turn of the restore and 2 more,
    // closed.
    EXPECT_EQ(journal, (std::vector<std::string>{"pause@3", "resume@3", "pause@6"}));
    EXPECT_NEAR(scene.Time(), 5.0 / 60, 1e-6) << "the time away is not one long frame";
}

TEST_F(WindowLife, EveryWayOfEndingSendsThePauseOnceBeforeTheLoopReturns) {
    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"window closed", [] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }},
        {"quit", [] { PushEvent(SDL_QUIT); }},
        {"Ctrl+C", [] { std::raise(SIGINT); }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"the platform ends the application", [] { PushEvent(SDL_APP_TERMINATING); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        journal.clear();
        Script script;
        script.Wait(2).Then(ending.end).Wait(1);
        ASSERT_EQ(Run(script), 0);
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0].rfind("pause@", 0), 0u);
    }
    // The loop's own signal handling ended with it: the default handlers are back.
    struct sigaction current{};
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

TEST_F(WindowLife, CtrlQEndsTheLoopAtOnceWithThePause) {
    Script script;
    script.Wait(2)
        .Then([] {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.windowID = GameWindowId();
            event.key.keysym.sym = SDLK_q;
            event.key.keysym.mod = KMOD_LCTRL;
            SDL_PushEvent(&event);
        })
        .Wait(5);
    ASSERT_EQ(Run(script), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause@2"}));
}

TEST_F(WindowLife, ClosingWhileMinimizedDoesNotPauseTwice) {
    Script script;
    script.Wait(2).Then([] { PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }).Wait(1).Then([] {
        PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    });
    ASSERT_EQ(Run(script), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause@2"}));
}

TEST_F(WindowLife, ARunOfLimitedGameTimeEndsByItselfWithThePause) {
    Script script;
    script.Wait(1000);  // never closes within the limit
    ASSERT_EQ(Run(script, 0.2), 0);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_GE(scene.Time(), 0.2);
    EXPECT_LT(scene.Time(), 0.2 + 1.5 / 60) << "it ends with the first frame at the limit";
    EXPECT_NEAR(scene.Time(), (scene.FrameCount() - 1) / 60.0, 1e-6) << "each frame covers one step of 1/60 s";
}

// The real clock: the loop sleeps until each frame is due, so game time keeps within the wall clock's
// and the frames come no faster than the rate (a slow machine may make them come slower).
TEST_F(WindowLife, OnTheRealClockTheFramesComeAtTheRateAndGameTimeFollowsTheWallClock) {
    Script script;
    script.Wait(1000);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Run(script, 0.25, false), 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_GE(scene.Time(), 0.25);
    EXPECT_LE(scene.Time(), wall);
    EXPECT_LE(scene.FrameCount(), 60 * wall + 2);
}

}  // namespace

namespace {

/// Sets an environment variable (or unsets it, for nullptr) while it lives.
class EnvironmentChange {
public:
    EnvironmentChange(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentChange() {
        if (before_)
            setenv(name_, before_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentChange(const EnvironmentChange&) = delete;
    EnvironmentChange& operator=(const EnvironmentChange&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

TEST(WindowWithoutDisplay, AWindowNobodyCanSeeIsRefusedWithAMessage) {
    ChooseDrivers();
    Scene scene;
    EnvironmentChange driver("SDL_VIDEODRIVER", nullptr);  // let SDL choose, as a player's run does
    EnvironmentChange display("DISPLAY", ":97");           // no such display
    EnvironmentChange wayland("WAYLAND_DISPLAY", nullptr);
    std::vector<std::string> warnings;
    const int sink = LogSinks::Add([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    WindowOptions options;
    options.size = {180, 320};
    options.seconds = 0.5;
    const int result = RunWindow(scene, options);
    LogSinks::Remove(sink);

    EXPECT_EQ(result, 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("The window cannot open: no display (DISPLAY=:97 cannot be opened"), std::string::npos)
        << warnings[0];
    EXPECT_EQ(scene.FrameCount(), 0);
}

}  // namespace
