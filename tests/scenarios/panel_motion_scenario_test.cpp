// The game's panels open and close smoothly in the window, and the motion changes nothing else: in
// the frame the rules show a panel it is laid out at its full size, takes taps and reads as shown in
// the scene report, while it is drawn fading and growing in; in the frame the rules hide it, it is
// gone from the layout and the report, and only the window draws it a moment longer, fading out.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/clock/ClockControl.h"
#include "engine/content/SceneReport.h"
#include "engine/ui/UILayout.h"
#include "platform/Camera.h"
#include "platform/UI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;

/// Whether the scene report lists the object at `path` as shown.
bool ReportedShown(GameRun& game, const std::string& path) {
    // Kept in a named variable, because the loop below walks a reference into it.
    const nlohmann::json report = nlohmann::json::parse(Engine::SceneReportJson(game.scene));
    for (const auto& object : report["objects"])
        if (object["path"] == path) return object["active"].get<bool>();
    // ASSERT macros work only in functions returning void, so a missing path is recorded as a
    // failure here and reads as not shown.
    ADD_FAILURE() << path << " is not in the report";
    return false;
}

// One panel and how to bring it up and close it. `arrange` may run frames and must leave the panel
// hidden. `open` only sets the opening off and runs none, so that the test can stop on the very
// frame the panel appears.
struct PanelCase {
    const char* name;
    std::string panel;
    std::function<void(PanelPlay&, GameRun&)> arrange;
    std::function<void(GameRun&)> open;
    std::string closeButton;
};

/// A tap on the element at `path` just after now; the frames are left to the test.
std::function<void(GameRun&)> TapOn(std::string path) {
    // The path is captured by value, since the returned function is called long after the argument
    // is gone.
    return [path](GameRun& game) {
        char line[200];
        // A line that does not fit is cut off at the end, newline included, so `line` has to stay
        // longer than the longest path with its time.
        std::snprintf(line, sizeof line, "%.3f tap %s\n", game.scene.Time() + 0.05, path.c_str());
        game.Play(line);
    };
}

// Starts each case with a loaded game. The members are built in the order device, game, play, as
// `play` works on `game`.
class PanelMotion : public ::testing::TestWithParam<PanelCase> {
protected:
    PanelMotion() {
        Engine::AudioSystem::UseSilentOutput();
        play.Loaded();
    }
    // The layout of the panels the rules show, which is the one taps go by. ClosingLayout holds
    // those already hidden and only still drawn, so a panel moves from one to the other in the
    // frame it is hidden.
    std::vector<Engine::UIPlacement> Layout() { return Engine::LayOutUI(game.scene, Engine::Camera::Main()); }
    std::vector<Engine::UIPlacement> ClosingLayout() {
        return Engine::LayOutClosingUI(game.scene, Engine::Camera::Main());
    }
    /// Runs frame by frame until the panel's shown state is `shown`.
    void RunUntilShown(Engine::GameObject& panel, bool shown) {
        const double until = game.scene.Time() + 2;
        // The state is checked before each frame, so the loop stops on the first frame that
        // changes it, while the motion has barely begun. Running on would miss the half-faded look
        // the test is after. Two seconds without a change fail the test.
        while (panel.ActiveInHierarchy() != shown) {
            ASSERT_LT(game.scene.Time(), until) << (shown ? "never shown" : "never hidden");
            game.RunFrame();
        }
    }

    Device device;
    GameRun game;
    PanelPlay play{game};
};

// Looks at four moments: the frame the panel is shown, the open panel after its motion, the frame
// it is hidden, and the end of the fade. The rules' view, layout and report, must switch at once
// at the first and third, while the opacity lags behind.
TEST_P(PanelMotion, OpensAndClosesSmoothlyWhileTheRulesShowAndHideItOnTheirFrame) {
    const PanelCase& c = GetParam();
    c.arrange(play, game);
    Engine::GameObject& panel = game.Object(c.panel);
    ASSERT_NE(panel.GetComponent<Engine::PanelTransition>(), nullptr);
    ASSERT_FALSE(panel.ActiveInHierarchy());

    c.open(game);
    RunUntilShown(panel, true);
    std::vector<Engine::UIPlacement> placements = Layout();
    // Points into `placements`, so it must not be used once that is filled again below.
    const Engine::UIPlacement* opening = Engine::FindPlacement(placements, panel);
    ASSERT_NE(opening, nullptr) << "laid out, so it takes taps, in the frame it is shown";
    EXPECT_LT(opening->look.opacity, 1) << "drawn fading in";
    EXPECT_TRUE(ReportedShown(game, c.panel));

    // 0.3 s outlast the opening motion, and further down the closing one. A longer transition
    // needs a longer wait in both places.
    game.RunFor(0.3);
    placements = Layout();
    ASSERT_NE(Engine::FindPlacement(placements, panel), nullptr);
    EXPECT_TRUE(Engine::FindPlacement(placements, panel)->look.IsPlain()) << "open after the motion";

    // TapOn only builds the action, and the second pair of parentheses runs it on this game. The
    // tap is still ahead, so the panel stays open until the frames of RunUntilShown reach it.
    TapOn(c.closeButton)(game);
    RunUntilShown(panel, false);
    placements = Layout();
    EXPECT_EQ(Engine::FindPlacement(placements, panel), nullptr) << "gone for taps in the frame it is hidden";
    EXPECT_FALSE(ReportedShown(game, c.panel));
    std::vector<Engine::UIPlacement> closing = ClosingLayout();
    const Engine::UIPlacement* fading = Engine::FindPlacement(closing, panel);
    ASSERT_NE(fading, nullptr) << "still drawn as it closes";
    EXPECT_GT(fading->look.opacity, 0);

    game.RunFor(0.3);
    closing = ClosingLayout();
    EXPECT_EQ(Engine::FindPlacement(closing, panel), nullptr) << "closed";
}

const auto kNothing = [](PanelPlay&, GameRun&) {};
// For the panels opened from buttons on the first hangar: its information, its tank and its
// targets.
const auto kBuiltWithTank = [](PanelPlay& play, GameRun&) { play.BuildWithTank(0); };

// Each case's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Panels, PanelMotion,
                         ::testing::Values(PanelCase{"Settings", "Canvas/SettingPanel", kNothing,
                                                     TapOn("Canvas/SettingsButton"), "Canvas/SettingPanel/CloseButton"},
                                           PanelCase{"HangarInfo", "UpgradeCanvas/HangarInfoPanel", kBuiltWithTank,
                                                     TapOn("HangarSpawnPoint/Hangar/HangarInfoButton"),
                                                     "UpgradeCanvas/HangarInfoPanel/Window/CloseButton"},
                                           PanelCase{"Tank", "UpgradeCanvas/TankSettingPanel", kBuiltWithTank,
                                                     TapOn("HangarSpawnPoint/Hangar/UpgrateTankButton"),
                                                     "UpgradeCanvas/TankSettingPanel/Window/CloseButton"},
                                           PanelCase{"Truck", "ScreenButtons/TargetDriverPanel", kNothing,
                                                     TapOn("ScreenButtons/BoostButtons/OpenTruckPanelButton"),
                                                     "ScreenButtons/TargetDriverPanel/Window/CloseButton"},
                                           PanelCase{"TargetShop", "ShopCanvas/TargetShop/Panel", kBuiltWithTank,
                                                     TapOn("HangarSpawnPoint/Hangar/ShowTargetsButton"),
                                                     "ShopCanvas/TargetShop/Panel/Window/CloseButton"},
                                           PanelCase{"Preview", "HangarSpawnPoint/Hangar/Preview/Panel",
                                                     [](PanelPlay& play, GameRun& game) {
                                                         // Buys the hangar but no tank, unlike
                                                         // kBuiltWithTank, because the preview is where the
                                                         // tank is bought. Click goes straight to the button,
                                                         // without a tap on the screen.
                                                         play.Hangar(0).BuyHangarButton->Click();
                                                         ASSERT_TRUE(game.RunUntil(
                                                             [&] { return play.Hangar(0).HangarData->IsBuilt; }, 120));
                                                     },
                                                     TapOn("HangarSpawnPoint/Hangar/PreviewTankButton"),
                                                     "HangarSpawnPoint/Hangar/Preview/Panel/CloseButton"},
                                           PanelCase{"Offline", "OfflineCanvas/OfflinePanel", kNothing,
                                                     [](GameRun& game) {
                                                         // Away for an hour after a save, as a phone's player leaves
                                                         // and comes back.
                                                         game.scene.SendApplicationPause(true);
                                                         // The order matters: the pause records the leaving
                                                         // time, the clock then moves, and the resume
                                                         // measures the difference. An hour is well over the
                                                         // minute from which the panel opens.
                                                         Engine::Clock::Advance(3600);
                                                         game.scene.SendApplicationPause(false);
                                                     },
                                                     "OfflineCanvas/OfflinePanel/Window/GetMoneyButton"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
