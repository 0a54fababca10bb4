// The row on a 720 × 1280 portrait screen: each hangar's sign gives its place in the row, and the
// camera frames one hangar at the start, the hangar alone at its closest and a row of four at its
// farthest.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/ui/UILayout.h"
#include "hangars/HangarContainer.h"
#include "persistence/DataManager.h"
#include "platform/Camera.h"
#include "platform/ui/Label.h"
#include "presentation/MoveCamera.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::MoveCamera;

constexpr float kStep = 13;          // the row's step along x
constexpr float kHalfHangar = 5.6f;  // half the width of a hangar's floor
constexpr float kScreenWidth = 720;

class RowLayout : public ::testing::Test {
protected:
    RowLayout() { Engine::AudioSystem::UseSilentOutput(); }
    Device device;
};

std::string Sign(GameRun& game, int k) {
    const std::string hangar = "HangarSpawnPoint/Hangar" + (k == 0 ? std::string() : "[" + std::to_string(k + 1) + "]");
    return game.Object(hangar + "/Body/Sign").GetComponent<Engine::Label>()->Text();
}

TEST_F(RowLayout, EachHangarsSignShowsItsPlaceInTheRowAfterPurchasesAndARestart) {
    {
        GameRun game;
        PanelPlay play(game);
        play.Loaded();
        EXPECT_EQ(Sign(game, 0), "HANGAR 1");
        play.Hangar(0).BuyHangarButton->Click();
        game.RunFrame();
        PanelPlay::Earn(50, 1);
        play.Hangar(1).BuyHangarButton->Click();
        game.RunFrame();
        ASSERT_EQ(game.Object("HangarSpawnPoint").ChildCount(), 3);
        EXPECT_EQ(Sign(game, 1), "HANGAR 2");
        EXPECT_EQ(Sign(game, 2), "HANGAR 3");
        game.scene.SendApplicationPause(true);
    }
    GameRun game;
    PanelPlay play(game);
    play.Loaded();
    ASSERT_EQ(Tarnbolt::DataManager::hangarData.size(), 3u) << "the save keeps its three records, no more";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Sign(game, k), "HANGAR " + std::to_string(k + 1));
}

/// Screen x of a world point on the row's plane.
float ScreenX(float worldX) { return MoveCamera::instance->cam->WorldToScreenPoint({worldX, 0, 0}).x; }

/// Pinches the whole way in (apart > 0) or out, as far as the camera's box lets it go.
void PinchAllTheWay(GameRun& game, float apart) {
    std::string script;
    for (int i = 0; i < 14; ++i) {
        const double at = game.scene.Time() + 0.05 + 0.5 * i;
        script += std::to_string(at) + " pinch 360 640 " + std::to_string(apart > 0 ? 100 : 700) + " " +
                  std::to_string(apart > 0 ? 700 : 100) + " 0.3\n";
    }
    game.Play(script);
    game.RunFor(7.5);
}

TEST_F(RowLayout, TheCameraShowsOneHangarAtTheStartAndZoomsFromItAloneToARowOfFour) {
    GameRun game;
    PanelPlay play(game);
    play.Loaded();
    game.RunFor(1);
    // At the start one hangar fills the width, its neighbours' edges just in view.
    EXPECT_GT(ScreenX(-kHalfHangar), 0);
    EXPECT_LT(ScreenX(kHalfHangar), kScreenWidth);
    EXPECT_GT(ScreenX(kHalfHangar) - ScreenX(-kHalfHangar), 0.85f * kScreenWidth);

    // The hangar stands between the wallet and the row of screen buttons: its roof under the wallet,
    // its buttons above the screen buttons.
    play.BuildWithTank(0);
    game.RunFrame();
    const auto placements = Engine::LayOutUI(game.scene, MoveCamera::instance->cam.Get());
    auto rect = [&](const std::string& path) {
        return Engine::FindPlacement(placements, game.Object(path))->screenRect;
    };
    const Engine::Rect wallet = rect("Canvas/Wallet");
    const Engine::Rect boosts = rect("ScreenButtons/BoostButtons");
    const float roof = MoveCamera::instance->cam->WorldToScreenPoint({0, 7.9f, 0}).y;
    EXPECT_GT(roof, wallet.Y + wallet.Height);
    EXPECT_LT(rect("HangarSpawnPoint/Hangar/UpgrateTankButton").Max().y, boosts.Y);
    EXPECT_LT(rect("HangarSpawnPoint/Hangar/NameTankText").Max().y, boosts.Y);

    PinchAllTheWay(game, +1);
    EXPECT_EQ(MoveCamera::instance->cam->Owner().Position().z, MoveCamera::instance->PositiveLimitPosition.z);
    const float closest = ScreenX(kHalfHangar) - ScreenX(-kHalfHangar);
    EXPECT_LE(closest, kScreenWidth) << "the whole hangar stays in view";
    EXPECT_GT(closest, 0.95f * kScreenWidth);

    PinchAllTheWay(game, -1);
    EXPECT_EQ(MoveCamera::instance->cam->Owner().Position().z, MoveCamera::instance->NegativeLimitPosition.z);
    const float stepsInView = kScreenWidth / (ScreenX(kStep) - ScreenX(0));
    EXPECT_GT(stepsInView, 3.5f);
    EXPECT_LT(stepsInView, 4.5f);
}

}  // namespace
