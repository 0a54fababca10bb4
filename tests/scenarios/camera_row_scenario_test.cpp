// The view over the row while the row grows: a purchase that appends a hangar widens the camera's box,
// and the view must stay where the player left it.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputState.h"
#include "hangars/HangarContainer.h"
#include "platform/Camera.h"
#include "presentation/MoveCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::MoveCamera;

class CameraRow : public ::testing::Test {
protected:
    CameraRow() { Engine::AudioSystem::UseSilentOutput(); }
    Device device;
};

/// Where the hangar k of the row stands on the screen, in pixels.
Engine::Vector3 OnScreen(PanelPlay& play, int k) {
    return MoveCamera::instance->cam->WorldToScreenPoint(play.Hangar(k).Owner().Position());
}

TEST_F(CameraRow, BuyingAHangarWhileTheViewRestsAtTheRowsEndLeavesTheViewStill) {
    GameRun game;
    PanelPlay play(game);
    play.Loaded();
    play.Hangar(0).BuyHangarButton->Click();
    game.RunFrame();
    ASSERT_EQ(MoveCamera::instance->PositiveLimitPosition.x, 13);

    // The player pans to the hangar for sale and on past the end of the row, then lets go.
    auto& input = Engine::InputState::Instance();
    for (int stroke = 0; stroke < 3; ++stroke) {
        input.Press(0, {600, 700});
        game.RunFrame();
        for (int i = 1; i <= 8; ++i) {
            input.Move(0, {600 - 500 * static_cast<float>(i) / 8, 700});
            game.RunFrame();
        }
        input.Release(0, {100, 700});
        game.RunFor(1);
    }
    Engine::GameObject& camera = MoveCamera::instance->cam->Owner();
    ASSERT_EQ(camera.Position().x, 13) << "the view rests at the end of the row";

    PanelPlay::Earn(50, 1);
    const Engine::Vector3 before = OnScreen(play, 1);
    play.Hangar(1).BuyHangarButton->Click();
    game.RunFrame();
    ASSERT_EQ(MoveCamera::instance->PositiveLimitPosition.x, 26) << "the next hangar for sale widened the box";
    float farthest = 0;
    for (int frame = 0; frame < 3 * Scenario::kFramesPerSecond; ++frame) {
        game.RunFrame();
        farthest = std::max(farthest, std::abs(OnScreen(play, 1).x - before.x));
    }
    EXPECT_LT(farthest, 0.5f) << "pixels the bought hangar moved on the screen by itself";
    EXPECT_EQ(camera.Position().x, 13);
}

}  // namespace
