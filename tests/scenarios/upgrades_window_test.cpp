// A newcomer's upgrades and boosts in the real window loop, played with the mouse: a hangar and a
// tank, two taps on the wallet, a reload upgrade in the tank panel, target space and a level in the
// info panel, a speed upgrade in the truck panel, then double money, the truck boost and the shoot
// boost, each through a rewarded advertisement closed by its close button.
#include "scenarios/GameRun.h"

#include "ads/ADManager.h"
#include "combat/TankControl.h"
#include "e2e/window_test_support.h"
#include "economy/MoneyManager.h"
#include "engine/ads/AdNetwork.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "hangars/HangarManager.h"
#include "scenarios/WindowPlayer.h"
#include "supply/TargetManager.h"
#include "tanks/PreviewTank.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Tarnbolt::HangarContainer;
using WindowPlay::Player;

TEST(UpgradesWindow, ANewcomerBuysAnUpgradeOnEveryPanelAndStartsEveryBoost) {
    WindowTest::ChooseDrivers();
    Scenario::Device device;
    Engine::Scene scene;
    auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
    // Short advertisements, so that three fit in the run.
    auto& network = *scene.Find("AdNetwork")->GetComponent<Engine::AdNetwork>();
    network.rewardedSeconds = 2;
    network.loadSeconds = 1;
    auto hangar = [&]() -> HangarContainer& {
        return *scene.Find("HangarSpawnPoint")->Child(0).GetComponent<HangarContainer>();
    };
    auto element = [&](const char* path) {
        return [&scene, path]() -> Engine::GameObject& { return *scene.Find(path); };
    };
    auto shown = [&](const char* path) { return [&scene, path] { return scene.Find(path)->ActiveInHierarchy(); }; };
    auto usable = [&](const char* path) {
        return [&scene, path] { return scene.Find(path)->GetComponent<Engine::Button>()->Interactable(); };
    };
    auto adClosable = [&] { return network.CanClose(); };
    const auto adClose = element("AdNetwork/AdCanvas/Advertisement/CloseButton");
    auto money = [] { return Tarnbolt::MoneyManager::data->Money; };
    auto always = [] { return true; };
    float speedBefore = 0;  // the truck's speed when its panel opens
    std::vector<Player::Move> moves = {
        {[] { return Tarnbolt::GameManager::Instance && Tarnbolt::GameManager::Instance->IsLoaded(); },
         [&]() -> Engine::GameObject& { return hangar().BuyHangarButton->Owner(); }},
        {[&] { return hangar().HangarData->IsBuilt; },
         [&]() -> Engine::GameObject& { return hangar().PreviewTankButton->Owner(); }},
        {[&] { return hangar().previewTank->tankData != nullptr; },
         [&]() -> Engine::GameObject& { return hangar().previewTank->BuyTankButton->Owner(); }},
        // 600 left; the reload upgrade (150) and the truck's speed (500) need 50 more.
        {[&] { return hangar().TankControl.Get() != nullptr; }, element("Canvas/Wallet")},
        {always, element("Canvas/Wallet")},
        {[&] { return money() >= 650; }, [&]() -> Engine::GameObject& { return hangar().UpgrateTankButton->Owner(); }},
        {shown("UpgradeCanvas/TankSettingPanel"),
         element("UpgradeCanvas/TankSettingPanel/Window/ReloadRow/ReloadGunUpgrateButton")},
        {always, element("UpgradeCanvas/TankSettingPanel/Window/CloseButton")},
        {always,
         [&]() -> Engine::GameObject& {
             // Targets the tank has destroyed meanwhile, enough for a space (half the first
             // threshold) and then the first level; earning them takes minutes.
             const int threshold = Tarnbolt::GameManager::Instance->HangarManager->XpLevelHangar.at(0);
             hangar().HangarData->AmountDestroyedTargets = threshold / 2 + threshold;
             return hangar().HangarInfoButton->Owner();
         }},
        {shown("UpgradeCanvas/HangarInfoPanel"),
         element("UpgradeCanvas/HangarInfoPanel/Window/SpaceRow/UpgrateAmountSpaceTargetsButton")},
        {always, element("UpgradeCanvas/HangarInfoPanel/Window/UpgrateXpLevelButton")},
        {always, element("UpgradeCanvas/HangarInfoPanel/Window/CloseButton")},
        {always,
         [&]() -> Engine::GameObject& {
             speedBefore = Tarnbolt::GameManager::Instance->TargetManager->targetDriverData->Speed;
             return *scene.Find("ScreenButtons/BoostButtons/OpenTruckPanelButton");
         }},
        {shown("ScreenButtons/TargetDriverPanel"),
         element("ScreenButtons/TargetDriverPanel/Window/SpeedRow/UpgrateSpeedButton")},
        {always, element("ScreenButtons/TargetDriverPanel/Window/CloseButton")},
        {usable("ScreenButtons/BoostButtons/X2MoneyButton"), element("ScreenButtons/BoostButtons/X2MoneyButton")},
        {adClosable, adClose},
        {usable("ScreenButtons/BoostButtons/TargetDriverButton"),
         element("ScreenButtons/BoostButtons/TargetDriverButton")},
        {adClosable, adClose},
        {[] { return Tarnbolt::ADManager::isReady(); },
         [&]() -> Engine::GameObject& { return hangar().UpgrateTankButton->Owner(); }},
        {usable("UpgradeCanvas/TankSettingPanel/Window/ShootBoostButton"),
         element("UpgradeCanvas/TankSettingPanel/Window/ShootBoostButton")},
        {adClosable, adClose},
    };
    Player player(scene, moves);
    Engine::WindowOptions options;
    options.size = {360, 640};
    options.softwareRenderer = true;
    options.virtualClock = true;
    options.seconds = 90;  // a bound, should the player get stuck
    options.beforeEvents = [&](long) { player.Turn(); };
    int ran = 0;
    {
        [[maybe_unused]] WindowPlay::SdlLeaksIgnored ignored;
        ran = Engine::RunWindow(scene, options);
    }
    ASSERT_EQ(ran, 0);
    ASSERT_EQ(player.done(), moves.size()) << "every click was made";

    const auto& record = *hangar().HangarData;
    EXPECT_EQ(record.TankData->UpgrateData->ReloadGunLevel, 1);
    EXPECT_TRUE(record.TankData->IsAutoShoot);
    EXPECT_EQ(record.AmountSpaceTargets, 2);
    EXPECT_EQ(record.Level, 1);
    auto& supply = *Tarnbolt::GameManager::Instance->TargetManager;
    EXPECT_FLOAT_EQ(supply.targetDriverData->Speed, speedBefore + supply.NextSpeedConst);
    EXPECT_TRUE(Tarnbolt::MoneyManager::instance->isX2Money);
    EXPECT_TRUE(supply.isTruckBoost);
    EXPECT_TRUE(hangar().TankControl->isShootBoost);
}

}  // namespace
