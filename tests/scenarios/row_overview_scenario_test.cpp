// The overview of the row: a pinch that keeps closing at the far zoom limit pulls the view back over
// many hangars, and it glides back into the player's view when the fingers lift. Pinches inside the
// limits zoom as before. Played through input scripts in the main scene.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "platform/Camera.h"
#include "presentation/MoveCamera.h"
#include "presentation/RowOverview.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::MoveCamera;
using Tarnbolt::RowOverview;

class RowOverviewScenario : public ::testing::Test {
protected:
    RowOverviewScenario() : play(game) {
        Engine::AudioSystem::UseSilentOutput();
        play.Loaded();
        game.RunFor(1);
    }

    /// Pinches about the screen's centre from `from` to `to` pixels apart over `seconds`, starting in a
    /// moment; runs until the fingers have reached `to` and lie still, not yet lifted.
    void PinchAndHold(float from, float to, double seconds = 0.5) {
        char line[120];
        const double start = game.scene.Time() + 0.05;
        std::snprintf(line, sizeof line, "%.3f pinch 360 640 %.1f %.1f %.3f\n", start, from, to, seconds);
        game.Play(line);
        ASSERT_TRUE(game.RunUntil([&] { return game.scene.Time() >= start + seconds - 0.01; }, start + seconds + 1));
    }
    /// The world span on the row's plane that the shown camera sees across the screen.
    static float ViewWidth() {
        const Engine::Camera& shown = *Engine::Camera::Main();
        return shown.ScreenToWorldPointOnPlane({720, 640}, 0)->x - shown.ScreenToWorldPointOnPlane({0, 640}, 0)->x;
    }
    Engine::Camera& MainCamera() { return *MoveCamera::instance->cam; }
    RowOverview& Overview() { return *game.Object("RowOverview").GetComponent<RowOverview>(); }
    void StandAtTheFarLimit() {
        const Engine::Vector3 p = MainCamera().Owner().Position();
        MainCamera().Owner().SetPosition({p.x, p.y, MoveCamera::instance->NegativeLimitPosition.z});
        game.RunFor(0.5);
    }

    Scenario::Device device;
    GameRun game;
    PanelPlay play;
};

TEST_F(RowOverviewScenario, PinchesInsideTheLimitsZoomTheMainCameraAndBringNoOverview) {
    struct Case {
        float from, to;
    };
    for (Case c : {Case{100, 200}, Case{300, 100}}) {
        SCOPED_TRACE(c.from);
        const float before = MainCamera().Owner().Position().z;
        PinchAndHold(c.from, c.to);
        EXPECT_EQ(Engine::Camera::Main(), &MainCamera());
        EXPECT_EQ(Overview().Pull(), 0);
        EXPECT_NEAR(MainCamera().Owner().Position().z - before, (c.to - c.from) * MoveCamera::ZoomPerPixel, 1e-3f);
        game.RunFor(1);
    }
}

TEST_F(RowOverviewScenario, ClosingPastTheFarLimitPullsTheOverviewOutThenItGlidesBackIntoTheSameView) {
    StandAtTheFarLimit();
    const Engine::Vector3 view = MainCamera().Owner().Position();
    const float width = ViewWidth();
    PinchAndHold(300, 100);  // 200 pixels past the limit
    EXPECT_EQ(Engine::Camera::Main(), Overview().overviewCamera.Get()) << "the overview is shown";
    EXPECT_NEAR(Overview().Pull(), 200 * Overview().PullPerPixel, 0.5f);
    EXPECT_GT(ViewWidth(), 1.4f * width) << "it shows much more of the row";
    EXPECT_EQ(MainCamera().Owner().Position(), view) << "the main camera stays where the limit holds it";

    game.RunFor(1.5);
    EXPECT_EQ(Overview().Pull(), 0);
    EXPECT_EQ(Engine::Camera::Main(), &MainCamera()) << "back in the player's view";
    EXPECT_EQ(MainCamera().Owner().Position(), view);
    EXPECT_FALSE(Overview().overviewCamera->Owner().ActiveSelf());
}

TEST_F(RowOverviewScenario, TheOverviewReachesNoFartherThanItsMostAndOpeningFingersTakeItBackFirst) {
    StandAtTheFarLimit();
    PinchAndHold(1400, 100);
    EXPECT_EQ(Overview().Pull(), Overview().MostPull);
    game.RunFor(1.5);
    ASSERT_EQ(Overview().Pull(), 0);

    // Out by 200 pixels' worth, then fingers that open by 100 pixels take half of it back while the main camera
    // zooms in by MoveCamera's rule as well.
    PinchAndHold(300, 100);
    const float out = Overview().Pull();
    PinchAndHold(100, 200);
    EXPECT_NEAR(Overview().Pull(), out - 100 * Overview().PullPerPixel, 0.5f);
}

TEST_F(RowOverviewScenario, WithAPanelOpenThereIsNoOverview) {
    StandAtTheFarLimit();
    MoveCamera::SetActiveCamera(false);  // as the panels do while they are open
    PinchAndHold(500, 100);
    EXPECT_EQ(Overview().Pull(), 0);
    EXPECT_EQ(Engine::Camera::Main(), &MainCamera());
    MoveCamera::SetActiveCamera(true);
}

}  // namespace
