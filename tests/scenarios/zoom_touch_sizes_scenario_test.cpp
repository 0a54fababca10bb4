// The hangars' buttons at every zoom of the camera: a button a player can press stands at least
// 88 × 88 px on the design screen wherever it is shown, and zoomed out, where the row would shrink it
// below that, it is not shown (the row stays in view, and so does the overview past the far limit);
// a little zoomed out from the start they are still there.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/ui/UILayout.h"
#include "platform/Camera.h"
#include "platform/UI.h"
#include "presentation/MoveCamera.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::MoveCamera;

constexpr float kMinTouchPixels = 88;

struct Seen {
    int buttons = 0;
    std::string tooSmall;
    /// The paths of the buttons shown, one a line.
    std::string shown;
};

/// The world's buttons laid out on the screen with the camera at distance z, and those too small.
Seen WorldButtonsAt(GameRun& game, float z) {
    Engine::GameObject& camera = MoveCamera::instance->cam->Owner();
    const Engine::Vector3 at = camera.Position();
    camera.SetPosition({at.x, at.y, z});
    Seen seen;
    for (const Engine::UIPlacement& placement : Engine::LayOutUI(game.scene, Engine::Camera::Main())) {
        const Engine::Rect& r = placement.screenRect;
        if (!placement.worldSpace || !placement.object->GetComponent<Engine::Button>()) continue;
        if (r.X + r.Width <= 0 || r.X >= 720 || r.Y + r.Height <= 0 || r.Y >= 1280) continue;
        ++seen.buttons;
        seen.shown += placement.object->Path() + "\n";
        if (r.Width < kMinTouchPixels || r.Height < kMinTouchPixels)
            seen.tooSmall += "\n  " + placement.object->Path() + " " + std::to_string(r.Width) + " x " +
                             std::to_string(r.Height) + " px";
    }
    camera.SetPosition(at);
    return seen;
}

TEST(ZoomTouchSizes, EveryHangarButtonShownAtAnyZoomIsLargeEnoughAndZoomedOutTheyGo) {
    Engine::AudioSystem::UseSilentOutput();
    Scenario::Device device;
    GameRun game;
    PanelPlay play(game);
    play.Loaded();
    // Hangar 1 built with its tank, hangar 2 built with its tank preview open, hangar 3 for sale.
    play.BuildWithTank(0);
    PanelPlay::Earn(500, 1);
    play.Hangar(1).BuyHangarButton->Click();
    ASSERT_TRUE(game.RunUntil([&] { return play.Hangar(1).HangarData->IsBuilt; }, game.scene.Time() + 120));
    play.Hangar(1).PreviewTankButton->Click();
    game.RunFrame();
    ASSERT_TRUE(play.Hangar(2).BuyHangarButton->Owner().ActiveInHierarchy());

    const MoveCamera& move = *MoveCamera::instance;
    const float nearest = move.PositiveLimitPosition.z, farthest = move.NegativeLimitPosition.z;
    const Engine::Vector3 start = move.cam->Owner().Position();
    ASSERT_LT(farthest, start.z);
    EXPECT_GE(WorldButtonsAt(game, start.z).buttons, 3) << "the starting zoom shows the hangar's buttons";
    EXPECT_EQ(WorldButtonsAt(game, farthest).buttons, 0) << "zoomed out as far as the camera goes";
    // Zooming out a little (a tenth of the way to the far limit) leaves the first hangar's buttons.
    const std::string nearStart = WorldButtonsAt(game, start.z + (farthest - start.z) / 10).shown;
    for (const char* button : {"UpgrateTankButton", "ShowTargetsButton", "HangarInfoButton"})
        EXPECT_NE(nearStart.find("HangarSpawnPoint/Hangar/" + std::string(button) + "\n"), std::string::npos)
            << button << " a tenth of the way out; shown there:\n"
            << nearStart;
    constexpr int kSteps = 60;
    for (int step = 0; step <= kSteps; ++step) {
        const float z = nearest + (farthest - nearest) * static_cast<float>(step) / kSteps;
        EXPECT_EQ(WorldButtonsAt(game, z).tooSmall, "") << "with the camera at z " << z;
    }
}

}  // namespace
