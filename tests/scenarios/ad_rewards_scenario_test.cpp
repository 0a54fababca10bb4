// The boost buttons of the main screen in the running game: double money through a finished
// rewarded advertisement with its countdown caption and the button's own caption back at its end,
// rewards left pending by a skipped advertisement, and the buttons following readiness.
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::MoneyManager;

// Taps the double-money button in a running game and follows the boost flag, the button's caption
// and whether it can be pressed. The fixture starts the game silently, waits until it has loaded
// and cuts the boost to 3 seconds so that a test can outlast it. Where a test taps, it first waits
// for an advertisement and fixes how the next one will end, because the tap is what starts it.
constexpr const char* kX2Button = "ScreenButtons/BoostButtons/X2MoneyButton";

class RewardScenario : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the silent output is in place before the game is
    // built. The boost length is set after loading because it goes through MoneyManager::instance.
    RewardScenario() : sounds(Engine::AudioSystem::UseSilentOutput()), play(game) {
        play.Loaded();
        MoneyManager::instance->X2MoneyTime = 3;
    }
    Engine::Button& Button(const std::string& path) { return *game.Object(path).GetComponent<Engine::Button>(); }
    std::string Caption(const std::string& path) {
        return game.Object(path + "/Caption").GetComponent<Engine::Label>()->Text();
    }
    // Static, so the capture-free lambdas passed to RunUntil can call it.
    static bool DoubleMoney() { return MoneyManager::instance->isX2Money; }

    Scenario::Device device;
    Engine::SilentAudioOutput& sounds;
    GameRun game;
    PanelPlay play;
};

TEST_F(RewardScenario, AFinishedAdvertisementDoublesMoneyAndTheButtonCountsDownThenShowsItsCaptionAgain) {
    play.WaitForAd();
    ASSERT_TRUE(Button(kX2Button).Interactable());
    play.NextAdEnds(Engine::ShowResult::Finished);
    sounds.Clear();
    play.Tap(kX2Button);
    EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"Click"});
    EXPECT_FALSE(DoubleMoney()) << "nothing before the advertisement has been watched";
    EXPECT_EQ(Caption(kX2Button), "x2 Money");
    // The second argument of RunUntil is a point in game time, not a duration, hence the current
    // time plus 30.
    ASSERT_TRUE(game.RunUntil([] { return DoubleMoney(); }, game.scene.Time() + 30));
    const double started = game.scene.Time();
    EXPECT_FALSE(Button(kX2Button).Interactable());
    game.RunFor(0.5);
    // Half a second into a 3 second boost about 2.5 s remain, which the caption shows as "2s".
    EXPECT_EQ(Caption(kX2Button), "2s");
    EXPECT_FALSE(Button(kX2Button).Interactable()) << "the readiness refresh keeps a running boost's button unusable";

    ASSERT_TRUE(game.RunUntil([] { return !DoubleMoney(); }, started + 10));
    EXPECT_NEAR(game.scene.Time() - started, 3, 2.5 * Scenario::kFrame);
    EXPECT_EQ(Caption(kX2Button), "x2 Money") << "no countdown of a boost that has ended";
    play.WaitForAd();
    EXPECT_TRUE(Button(kX2Button).Interactable());
    EXPECT_EQ(Caption(kX2Button), "x2 Money");
}

// The skipped press leaves one handler in ADEvent and the second tap adds another. One finished
// advertisement runs both, so two 3 second countdowns overlap and the boost lasts about 3 seconds,
// not 6.
TEST_F(RewardScenario, APressLeftPendingByASkippedAdvertisementRunsBesideTheNextOneForTheSameTime) {
    play.WaitForAd();
    play.NextAdEnds(Engine::ShowResult::Skipped);
    play.Tap(kX2Button);
    play.WaitForAdEnd();
    EXPECT_FALSE(DoubleMoney());
    EXPECT_EQ(Tarnbolt::ADManager::ADEvent.Count(), 1) << "the reward waits for the next finished advertisement";

    play.WaitForAd();
    play.NextAdEnds(Engine::ShowResult::Finished);
    play.Tap(kX2Button);
    ASSERT_TRUE(game.RunUntil([] { return DoubleMoney(); }, game.scene.Time() + 30));
    EXPECT_TRUE(Tarnbolt::ADManager::ADEvent.Empty());
    const double started = game.scene.Time();
    ASSERT_TRUE(game.RunUntil([] { return !DoubleMoney(); }, started + 10));
    EXPECT_NEAR(game.scene.Time() - started, 3, 2.5 * Scenario::kFrame) << "two countdowns, not a longer boost";
    game.RunFor(1);
    EXPECT_FALSE(DoubleMoney()) << "the second countdown ends with the first";
}

TEST_F(RewardScenario, WithoutAReadyAdvertisementTheButtonIsUnusableFromTheNextRefreshOn) {
    play.WaitForAd();
    ASSERT_TRUE(Button(kX2Button).Interactable());
    play.Network().SetFill(Tarnbolt::ADManager::rewardedVideo, false);
    // The button is not expected to change when the fill is switched off, only once a readiness
    // refresh has run within this time.
    game.RunFor(1.05);
    EXPECT_FALSE(Button(kX2Button).Interactable());
    play.Network().SetFill(Tarnbolt::ADManager::rewardedVideo, true);
    play.WaitForAd();
    EXPECT_TRUE(Button(kX2Button).Interactable());
}

}  // namespace
