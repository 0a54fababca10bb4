// The phone's back key in the running game, pressed through the input script's `back`: it closes
// every panel and popup, the topmost first, as its own closing button would; on the main screen it
// does nothing at all.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/clock/ClockControl.h"
#include "presentation/MoveCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;

struct BackCase {
    const char* name;
    std::string panel;
    std::function<void(PanelPlay&, GameRun&)> arrange;
    std::string openButton;  // empty: the arrangement opened the panel
};

class BackKey : public ::testing::TestWithParam<BackCase> {
protected:
    BackKey() {
        Engine::AudioSystem::UseSilentOutput();
        play.Loaded();
    }
    /// The back key pressed just after now, and the frames until it has been handled.
    void PressBack() {
        char line[64];
        std::snprintf(line, sizeof line, "%.3f back\n", game.scene.Time() + 0.05);
        game.Play(line);
        game.RunFor(0.25);
    }
    bool Shown(const std::string& path) { return game.Object(path).ActiveInHierarchy(); }
    static double Value(const Tarnbolt::Data& wallet) { return wallet.Money * std::pow(1000.0, wallet.MoneyTier); }

    Device device;
    GameRun game;
    PanelPlay play{game};
};

TEST_P(BackKey, ClosesThePanelAsItsCloseButtonWouldThenDoesNothing) {
    const BackCase& c = GetParam();
    c.arrange(play, game);
    if (!c.openButton.empty()) play.Tap(c.openButton);
    ASSERT_TRUE(Shown(c.panel));

    PressBack();
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_TRUE(Tarnbolt::MoveCamera::IsActiveCamera()) << "the view follows the fingers again";

    // Now on the main screen: a second press opens nothing and buys nothing.
    const double before = Value(PanelPlay::Wallet());
    PressBack();
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_FALSE(Shown("Canvas/SettingPanel")) << "no other panel opens";
    EXPECT_GE(Value(PanelPlay::Wallet()), before) << "nothing was paid for";
}

const auto kNothing = [](PanelPlay&, GameRun&) {};
const auto kBuiltWithTank = [](PanelPlay& play, GameRun&) { play.BuildWithTank(0); };
const auto kBuilt = [](PanelPlay& play, GameRun& game) {
    play.Hangar(0).BuyHangarButton->Click();
    ASSERT_TRUE(game.RunUntil([&] { return play.Hangar(0).HangarData->IsBuilt; }, 120));
};
const auto kAway = [](PanelPlay&, GameRun& game) {
    game.scene.SendApplicationPause(true);
    Engine::Clock::Advance(3600);
    game.scene.SendApplicationPause(false);
    game.RunFor(0.1);
};

INSTANTIATE_TEST_SUITE_P(Panels, BackKey,
                         ::testing::Values(BackCase{"Settings", "Canvas/SettingPanel", kNothing,
                                                    "Canvas/SettingsButton"},
                                           BackCase{"HangarInfo", "UpgradeCanvas/HangarInfoPanel", kBuiltWithTank,
                                                    "HangarSpawnPoint/Hangar/HangarInfoButton"},
                                           BackCase{"Tank", "UpgradeCanvas/TankSettingPanel", kBuiltWithTank,
                                                    "HangarSpawnPoint/Hangar/UpgrateTankButton"},
                                           BackCase{"Truck", "ScreenButtons/TargetDriverPanel", kNothing,
                                                    "ScreenButtons/BoostButtons/OpenTruckPanelButton"},
                                           BackCase{"TargetShop", "ShopCanvas/TargetShop/Panel", kBuiltWithTank,
                                                    "HangarSpawnPoint/Hangar/ShowTargetsButton"},
                                           BackCase{"Preview", "HangarSpawnPoint/Hangar/Preview/Panel", kBuilt,
                                                    "HangarSpawnPoint/Hangar/PreviewTankButton"},
                                           BackCase{"Offline", "OfflineCanvas/OfflinePanel", kAway, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// The offline panel comes over a panel the player left open: the first press takes the offline
// money, the second closes the panel beneath.
TEST_F(BackKey, ClosesTheTopmostFirst) {
    play.BuildWithTank(0);
    play.Tap("HangarSpawnPoint/Hangar/HangarInfoButton");
    kAway(play, game);
    ASSERT_TRUE(Shown("OfflineCanvas/OfflinePanel"));
    ASSERT_TRUE(Shown("UpgradeCanvas/HangarInfoPanel"));

    PressBack();
    EXPECT_FALSE(Shown("OfflineCanvas/OfflinePanel"));
    EXPECT_TRUE(Shown("UpgradeCanvas/HangarInfoPanel"));
    PressBack();
    EXPECT_FALSE(Shown("UpgradeCanvas/HangarInfoPanel"));
}

}  // namespace
