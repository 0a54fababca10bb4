// A newcomer's first tank in the real window loop, played with the mouse: buy the first hangar,
// wait for it to be built, open the tank preview, browse two types to the right, buy the one shown
// and see it stand in the hangar (the last frame's pixels show its hull).
#include "scenarios/GameRun.h"

#include "combat/TankControl.h"
#include "e2e/window_test_support.h"
#include "economy/MoneyManager.h"
#include "engine/ui/UILayout.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "platform/Camera.h"
#include "platform/Visuals.h"
#include "scenarios/WindowPlayer.h"
#include "supply/TargetManager.h"
#include "tanks/PreviewTank.h"
#include "tanks/TankItem.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Tarnbolt::HangarContainer;

using WindowPlay::Player;
using WindowPlay::SdlLeaksIgnored;

TEST(TankWindow, TheMouseOpensThePreviewBrowsesBuysAndTheTankStandsInTheHangar) {
    WindowTest::ChooseDrivers();
    Scenario::Device device;
    Engine::Scene scene;
    auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
    auto hangar = [&]() -> HangarContainer& {
        return *scene.Find("HangarSpawnPoint")->Child(0).GetComponent<HangarContainer>();
    };
    auto panel = [&](const char* button) -> Engine::GameObject& {
        return *hangar().previewTank->PreviewTankPanel->Find(button);
    };
    auto previewing = [&](int entry) {
        return [&hangar, entry] { return hangar().previewTank->tankData && hangar().previewTank->numTank == entry; };
    };
    Player player(scene,
                  {
                      {[] { return Tarnbolt::GameManager::Instance && Tarnbolt::GameManager::Instance->IsLoaded(); },
                       [&]() -> Engine::GameObject& { return hangar().BuyHangarButton->Owner(); }},
                      {[&] { return hangar().HangarData->IsBuilt; },
                       [&]() -> Engine::GameObject& { return hangar().PreviewTankButton->Owner(); }},
                      {previewing(0), [&]() -> Engine::GameObject& { return panel("RightButton"); }},
                      {previewing(1), [&]() -> Engine::GameObject& { return panel("RightButton"); }},
                      {previewing(2), [&]() -> Engine::GameObject& { return panel("BuyTankButton"); }},
                  });
    const std::string shot = device.folder.Path().string() + "/tank.png";
    Engine::WindowOptions options;
    options.size = {360, 640};
    options.softwareRenderer = true;
    options.virtualClock = true;
    options.seconds = 60;  // a bound, should the player get stuck
    options.screenshotPath = shot;
    options.beforeEvents = [&](long) {
        player.Turn();
        // The supply truck parks on the road in front of the hangar while it unloads, so where it stands
        // in the last frame depends on the machine's pace: once the tank is bought it is kept out of
        // the picture, so that the hull shows.
        if (player.done() == 5)
            if (Engine::GameObject* truck = Tarnbolt::GameManager::Instance->TargetManager->instanceTargetDriver.Get())
                truck->SetActive(false);
    };
    int ran = 0;
    {
        [[maybe_unused]] SdlLeaksIgnored ignored;
        ran = Engine::RunWindow(scene, options);
    }
    ASSERT_EQ(ran, 0);
    ASSERT_EQ(player.done(), 5u);

    HangarContainer& built = hangar();
    const auto& catalogue = Tarnbolt::GameManager::Instance->TankManager->TankItem;
    ASSERT_TRUE(built.HangarData->TankData);
    EXPECT_TRUE(built.HangarData->TankData->IsBought);
    EXPECT_EQ(built.HangarData->TankData->TankItemName, catalogue[2]->TankItemName);
    EXPECT_NEAR(Tarnbolt::MoneyManager::data->Money, 600, 1e-3);  // 1 K − 100 − 300
    ASSERT_EQ(built.TankPoint->ChildCount(), 1);
    EXPECT_EQ(built.TankPoint->Child(0).GetComponent<Tarnbolt::TankControl>()->TankData, built.HangarData->TankData);
    EXPECT_FALSE(built.previewTank->PreviewTankPanel->ActiveInHierarchy());

    // The hull's colour where the hull stands, in the window's last frame.
    const Engine::GameObject& tank = built.TankPoint->Child(0);
    const Engine::GameObject* hull = tank.Find("Hull");
    ASSERT_NE(hull, nullptr);
    const Engine::Color colour = hull->GetComponent<Engine::Polygon>()->color;
    const Engine::Vector3 onHull = Engine::Camera::Main()->WorldToScreenPoint(tank.TransformPoint({0.85f, 0.85f, 0}));
    WindowTest::Png png(shot);
    ASSERT_TRUE(png.Loaded());
    EXPECT_TRUE(WindowTest::Looks(png.At(static_cast<int>(onHull.x), static_cast<int>(onHull.y)),
                                  {static_cast<int>(colour.r * 255 + 0.5f), static_cast<int>(colour.g * 255 + 0.5f),
                                   static_cast<int>(colour.b * 255 + 0.5f)},
                                  6));
}

}  // namespace
