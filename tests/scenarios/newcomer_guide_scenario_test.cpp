// The guide of a newcomer in the running game, played with taps: the hint stands on the next useful
// action and on nothing else, moves on after each step, and is gone for good once the first tank
// has fired, across a restart too; a start from a save tells from the row how far the player got.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "game/NewcomerGuide.h"
#include "hangars/HangarContainer.h"
#include "platform/ui/Label.h"
#include "presentation/HintPulse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;

const std::string kBuyHangar = "HangarSpawnPoint/Hangar/BuyHangarButton";
const std::string kTargetsButton = "HangarSpawnPoint/Hangar/ShowTargetsButton";
const std::string kFirstSlot = "ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot";
const std::string kFreeType = kFirstSlot + "/BuyButton";
const std::string kCloseShop = "ShopCanvas/TargetShop/Panel/Window/CloseButton";
const std::string kTankButton = "HangarSpawnPoint/Hangar/PreviewTankButton";
const std::string kBuyTank = "HangarSpawnPoint/Hangar/Preview/Panel/BuyTankButton";
const std::string kShootArea = "HangarSpawnPoint/Hangar/ShootArea";
const std::string kNothing = "";

/// The first steps of a game, each a tap on what the hint points at, with where it points next.
struct Step {
    std::string tap;
    std::string next;
};

const std::vector<Step> kFirstSteps = {
    {kTargetsButton, kFreeType}, {kFreeType, kCloseShop}, {kCloseShop, kTankButton},
    {kTankButton, kBuyTank},     {kBuyTank, kShootArea},
};

class Guide : public ::testing::Test {
protected:
    Guide() { Engine::AudioSystem::UseSilentOutput(); }

    static Tarnbolt::NewcomerGuide& GuideOf(GameRun& game) {
        return *game.Object("NewcomerGuide").GetComponent<Tarnbolt::NewcomerGuide>();
    }
    /// The path of the element the hint is shown on, empty while none is shown.
    static std::string Pointed(GameRun& game) {
        Engine::GameObject* pointed = GuideOf(game).Pointed();
        return pointed ? pointed->Path() : kNothing;
    }
    /// Pulsing hints shown anywhere in the scene: the guide's, and anything else asking for attention.
    static std::size_t ShownHints(GameRun& game) {
        return game.scene.Root().GetComponentsInChildren<Tarnbolt::HintPulse>().size();
    }
    static void Loaded(GameRun& game) {
        PanelPlay(game).Loaded();
        game.RunFrame();
    }
    static void WaitUntilBuilt(GameRun& game) {
        Tarnbolt::HangarContainer& first = PanelPlay(game).Hangar(0);
        ASSERT_TRUE(game.RunUntil([&] { return first.HangarData->IsBuilt; }, game.scene.Time() + 10));
        game.RunFrame();
    }
    /// Presses the shoot area a few times a second until the tank has fired; returns whether it did.
    static bool PressUntilFired(GameRun& game) {
        for (int press = 0; press < 20 && !GuideOf(game).IsOver(); ++press) PanelPlay(game).Tap(kShootArea);
        return GuideOf(game).IsOver();
    }
    /// A fresh game played through `steps` of kFirstSteps, from the purchase of the first hangar.
    static void PlayFirstSteps(GameRun& game, std::size_t steps) {
        PanelPlay(game).Tap(kBuyHangar);
        WaitUntilBuilt(game);
        for (std::size_t i = 0; i < steps; ++i) PanelPlay(game).Tap(kFirstSteps[i].tap);
    }

    Device device;
};

TEST_F(Guide, PointsAtEachNextActionInTurnAndAtNothingElse) {
    GameRun game;
    Loaded(game);
    EXPECT_EQ(Pointed(game), kBuyHangar);
    EXPECT_EQ(ShownHints(game), 1u);
    // The hint swells and ebbs; the button under it keeps its size.
    Engine::GameObject& hint = game.Object(kBuyHangar + "/GuideHint");
    float smallest = 2, largest = 0;
    for (int frame = 0; frame < 2 * Scenario::kFramesPerSecond; ++frame) {
        game.RunFrame();
        smallest = std::min(smallest, hint.LocalScale().x);
        largest = std::max(largest, hint.LocalScale().x);
    }
    EXPECT_NEAR(smallest, 1, 0.01);
    EXPECT_NEAR(largest, 1.08, 0.01);
    EXPECT_EQ(game.Object(kBuyHangar).LocalScale().x, 1);

    PanelPlay(game).Tap(kBuyHangar);
    EXPECT_EQ(Pointed(game), kNothing) << "nothing to do while the hangar is being built";
    EXPECT_EQ(ShownHints(game), 0u);
    WaitUntilBuilt(game);
    EXPECT_EQ(Pointed(game), kTargetsButton);

    for (const Step& step : kFirstSteps) {
        SCOPED_TRACE("after a tap on " + step.tap);
        PanelPlay(game).Tap(step.tap);
        EXPECT_EQ(Pointed(game), step.next);
        EXPECT_EQ(ShownHints(game), 1u);
    }
    // The type pointed at in the shop was the free one.
    const auto* name = game.Object(kFirstSlot + "/Name").GetComponent<Engine::Label>();
    EXPECT_EQ(name->Text(), "Straw Dummy");
    EXPECT_EQ(PanelPlay(game).Hangar(0).HangarData->targetsData.size(), 1u);
}

TEST_F(Guide, GoesForGoodOnceTheFirstTankHasFiredAndStaysGoneAfterARestart) {
    {
        GameRun game;
        Loaded(game);
        PlayFirstSteps(game, kFirstSteps.size());
        ASSERT_EQ(Pointed(game), kShootArea);
        ASSERT_TRUE(PressUntilFired(game));
        EXPECT_EQ(Pointed(game), kNothing);
        game.RunFor(1);
        EXPECT_EQ(ShownHints(game), 0u);
        EXPECT_EQ(game.scene.Find(kShootArea + "/GuideHint"), nullptr) << "the hint itself is removed";
        game.scene.SendApplicationPause(true);
    }
    GameRun game;
    Loaded(game);
    game.RunFor(2);
    EXPECT_TRUE(GuideOf(game).IsOver());
    EXPECT_EQ(ShownHints(game), 0u);
}

/// A game saved after `steps` of kFirstSteps, and where the hint stands at the next start.
struct SavedGame {
    const char* name;
    std::size_t steps;
    std::string pointedAfterRestart;
};

class GuideFromASave : public Guide, public ::testing::WithParamInterface<SavedGame> {};

TEST_P(GuideFromASave, StartsWhereTheSavedRowStands) {
    const SavedGame& saved = GetParam();
    {
        GameRun game;
        Loaded(game);
        PlayFirstSteps(game, saved.steps);
        game.scene.SendApplicationPause(true);
    }
    GameRun game;
    Loaded(game);
    game.RunFor(1);
    EXPECT_EQ(Pointed(game), saved.pointedAfterRestart);
    EXPECT_EQ(ShownHints(game), saved.pointedAfterRestart.empty() ? 0u : 1u);
    EXPECT_EQ(GuideOf(game).IsOver(), saved.pointedAfterRestart.empty());
}

INSTANTIATE_TEST_SUITE_P(Saves, GuideFromASave,
                         ::testing::Values(SavedGame{"BuiltWithoutTargetType", 0, kTargetsButton},
                                           SavedGame{"FreeTypeTakenNoTank", 3, kTankButton},
                                           SavedGame{"TankBoughtNeverFired", 5, kNothing}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
