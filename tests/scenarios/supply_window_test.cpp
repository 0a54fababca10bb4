// A newcomer's loop in the real window, played with the mouse: buy the first hangar, open its target
// shop, acquire the free type, close the shop, buy a tank, then click the shoot area whenever a
// target stands and the gun is loaded. The truck brings the targets; the wallet rises.
#include "scenarios/GameRun.h"

#include "combat/ShootArea.h"
#include "combat/TankControl.h"
#include "e2e/window_test_support.h"
#include "economy/MoneyManager.h"
#include "engine/sdl/WindowRunner.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "scenarios/WindowPlayer.h"
#include "supply/TargetItemsPanel.h"
#include "supply/TargetManager.h"
#include "tanks/PreviewTank.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tarnbolt::HangarContainer;
using WindowPlay::Player;

TEST(SupplyWindow, ANewcomerAcquiresATargetTypeBuysATankAndEarnsFromTheTrucksTargets) {
    WindowTest::ChooseDrivers();
    Scenario::Device device;
    Engine::Scene scene;
    auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
    auto hangar = [&]() -> HangarContainer& {
        return *scene.Find("HangarSpawnPoint")->Child(0).GetComponent<HangarContainer>();
    };
    auto shop = []() -> Tarnbolt::TargetItemsPanel& {
        return *Tarnbolt::GameManager::Instance->TargetManager->targetItemsPanel;
    };
    auto element = [&](const char* path) {
        return [&scene, path]() -> Engine::GameObject& { return *scene.Find(path); };
    };
    auto tank = [&]() -> Tarnbolt::TankControl* {
        return scene.Find("HangarSpawnPoint")->ChildCount() > 0 ? hangar().TankControl.Get() : nullptr;
    };
    auto readyToFire = [&] { return tank() && hangar().TargetPoint->ChildCount() > 0 && !tank()->IsReload; };
    std::vector<Player::Move> moves = {
        {[] { return Tarnbolt::GameManager::Instance && Tarnbolt::GameManager::Instance->IsLoaded(); },
         [&]() -> Engine::GameObject& { return hangar().BuyHangarButton->Owner(); }},
        {[&] { return hangar().HangarData->IsBuilt; },
         [&]() -> Engine::GameObject& { return hangar().ShowTargetsButton->Owner(); }},
        {[&] { return shop().TargetItemObjects.size() > 0; },
         element("ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot/BuyButton")},
        {[&] { return !hangar().HangarData->targetsData.empty(); },
         element("ShopCanvas/TargetShop/Panel/Window/CloseButton")},
        {[&] { return !shop().TargetsShopPanel->ActiveSelf(); },
         [&]() -> Engine::GameObject& { return hangar().PreviewTankButton->Owner(); }},
        {[&] { return hangar().previewTank->tankData != nullptr; },
         [&]() -> Engine::GameObject& { return hangar().previewTank->BuyTankButton->Owner(); }},
    };
    // Two Straw Dummies (3 health each), brought by the trucks one at a time.
    for (int click = 0; click < 6; ++click)
        moves.push_back({readyToFire, [&]() -> Engine::GameObject& { return hangar().ShootArea->Owner(); }});
    Player player(scene, moves);
    float afterPurchases = -1;

    Engine::WindowOptions options;
    options.size = {360, 640};
    options.softwareRenderer = true;
    options.virtualClock = true;
    options.seconds = 120;  // a bound, should the player get stuck
    options.beforeEvents = [&](long) {
        player.Turn();
        if (afterPurchases < 0 && tank()) afterPurchases = Tarnbolt::MoneyManager::data->Money;
    };
    int ran = 0;
    {
        [[maybe_unused]] WindowPlay::SdlLeaksIgnored ignored;
        ran = Engine::RunWindow(scene, options);
    }
    ASSERT_EQ(ran, 0);
    EXPECT_EQ(player.done(), moves.size()) << "every click was made";
    EXPECT_FLOAT_EQ(afterPurchases, 600);
    EXPECT_GT(Tarnbolt::MoneyManager::data->Money, afterPurchases);
    EXPECT_GE(hangar().HangarData->AmountDestroyedTargets, 1);
}

}  // namespace
