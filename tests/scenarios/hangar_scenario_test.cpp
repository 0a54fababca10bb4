// The row of hangars in the running game: buying, building, skipping, restoring after a restart,
// and the camera's box around the row.
#include "scenarios/GameRun.h"

#include "ads/ADManager.h"
#include "economy/MoneyManager.h"
#include "economy/Timer.h"
#include "engine/ads/AdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/input/InputState.h"
#include "game/GameManager.h"
#include "hangars/BuildHangar.h"
#include "hangars/HangarContainer.h"
#include "hangars/HangarManager.h"
#include "persistence/DataManager.h"
#include "platform/Camera.h"
#include "presentation/MoveCamera.h"
#include "presentation/TreeSpawner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Tarnbolt::HangarContainer;
using Tarnbolt::MoneyManager;
using Tarnbolt::MoveCamera;

// The tests expect hangar k at x = 13 × k, and derive the camera's right limit and the width of a
// tree stretch from the same number, so it has to change together with the content.
constexpr float kStep = 13;  // the row's offsetPosition.x in content
constexpr int kTreesPerStretch = 6;

// Children stand in the order of the row, so index k is the k-th hangar from the left. The row has
// no children until loading has reached the hangars, so Hangar(game, k) may only be called after
// that.
Engine::GameObject& Row(GameRun& game) { return game.Object("HangarSpawnPoint"); }
HangarContainer& Hangar(GameRun& game, int k) { return *Row(game).Child(k).GetComponent<HangarContainer>(); }
// The path starts below the given object and must lead to one that carries a Label, because both
// lookups are dereferenced at once. Renaming these objects in the content breaks the caption
// helpers below.
std::string Text(const Engine::GameObject& object, const std::string& path) {
    return object.Find(path)->GetComponent<Engine::Label>()->Text();
}
std::string BuyCaption(HangarContainer& hangar) { return Text(hangar.Owner(), "BuyHangarButton/Caption"); }
std::string TimerText(HangarContainer& hangar) { return Text(hangar.Owner(), "BuildView/Timer"); }
std::string SkipCaption(HangarContainer& hangar) { return Text(hangar.Owner(), "BuildView/SkipButton/Caption"); }
bool Shown(const Engine::Ref<Engine::Button>& button) { return button->Owner().ActiveInHierarchy(); }
bool ConstructionShown(HangarContainer& hangar) { return hangar.buildHangar->Owner().ActiveInHierarchy(); }
// Looks only at direct children of the scene root, which is where the tests expect the trees to be
// planted.
int TreeCount(GameRun& game) {
    int count = 0;
    for (int i = 0; i < game.scene.Root().ChildCount(); ++i) count += game.scene.Root().Child(i).Name() == "Tree";
    return count;
}
// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, not the
// test that called it.
void Loaded(GameRun& game) {
    ASSERT_TRUE(game.RunUntil([] { return Tarnbolt::GameManager::Instance->IsLoaded(); }));
}
/// A player's tap on the buy button, through the screen and the user interface.
void TapBuy(GameRun& game, int k) {
    // Builds one script line: time, action, target. At scene time 2 it starts with "2.050 tap".
    // The moment lies 0.05 s ahead, so the caller must run frames before the tap takes effect.
    char line[96];
    std::snprintf(line, sizeof line, "%.3f tap HangarSpawnPoint/Hangar/BuyHangarButton\n", game.scene.Time() + 0.05);
    // The object path above is fixed, so any other k would tap the wrong hangar. The check comes
    // before Play, and a wrong index therefore plays nothing.
    ASSERT_EQ(k, 0) << "the script names the first hangar of the row";
    game.Play(line);
}

// The device lasts for the whole test, so two GameRuns made one after the other share it, and the
// second can restore what the first saved. The silent output is chosen before a test body creates
// its game, and it records the clips the tests compare.
class HangarScenario : public ::testing::Test {
protected:
    HangarScenario() : sounds(Engine::AudioSystem::UseSilentOutput()) {}
    // ADEvent is static and outlives the scene. Clearing it keeps a handler left by one test from
    // reaching the next.
    ~HangarScenario() override { Tarnbolt::ADManager::ADEvent.Clear(); }
    Device device;
    Engine::SilentAudioOutput& sounds;
};

/// The second hangar's build time: 5 s and the content's BuildTimer for the one hangar before it.
float SecondBuildTime(GameRun& game) {
    return 5 + game.Object("HangarManager").GetComponent<Tarnbolt::HangarManager>()->BuildTimer;
}

TEST_F(HangarScenario, BuyingTheFirstHangarOfAFreshGame) {
    GameRun game;
    Loaded(game);
    ASSERT_EQ(Row(game).ChildCount(), 1);
    HangarContainer& first = Hangar(game, 0);
    // At tier 0 the amount has no letter after it, but the space stays, so it belongs to the
    // expected text.
    EXPECT_EQ(BuyCaption(first), "100 ");
    EXPECT_FALSE(ConstructionShown(first));
    EXPECT_FALSE(Shown(first.PreviewTankButton));
    EXPECT_EQ(TreeCount(game), kTreesPerStretch);

    // Drops whatever played while loading, so that the exact comparison below sees the sounds of
    // the tap alone.
    sounds.Clear();
    TapBuy(game, 0);
    ASSERT_TRUE(game.RunUntil([&] { return first.HangarData->IsBought; }));
    const double bought = game.scene.Time();
    EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"Click"});
    // 1 K less 100 is held as 900 at tier 0, not as 0.9 at tier 1. The tolerance allows for
    // rounding in the conversion between tiers.
    EXPECT_NEAR(MoneyManager::data->Money, 900, 1e-3);
    EXPECT_EQ(MoneyManager::data->MoneyTier, 0);
    ASSERT_EQ(Row(game).ChildCount(), 2);
    HangarContainer& second = Hangar(game, 1);
    EXPECT_EQ(second.Owner().Position(), (Engine::Vector3{kStep, 0, 0}));
    EXPECT_FALSE(second.HangarData->IsBought);
    EXPECT_EQ(second.HangarData->BuildTime, SecondBuildTime(game));
    EXPECT_EQ(BuyCaption(second), "1 K");  // the highest money, 1 K, × NextPriceConst 5 × 0.2
    // The purchase has added a hangar for sale at x = 13, and the camera's limit moves out with
    // it.
    EXPECT_EQ(MoveCamera::instance->PositiveLimitPosition.x, kStep);
    EXPECT_EQ(TreeCount(game), 2 * kTreesPerStretch);
    EXPECT_FALSE(Shown(first.BuyHangarButton));
    EXPECT_TRUE(ConstructionShown(first));

    // Every change of the captions, with the seconds since the purchase.
    struct Seen {
        double at;
        std::string timer, skip;
    };
    // Starts with the captions right after the purchase; the loop then adds an entry only when one
    // of the two texts differs from the last entry.
    std::vector<Seen> seen{{0, TimerText(first), SkipCaption(first)}};
    double builtAt = -1;
    // Seven seconds leave two to spare after the 5 s build, so a late finish shows up in builtAt
    // instead of ending the loop early.
    while (game.scene.Time() < bought + 7) {
        game.RunFrame();
        if (builtAt < 0 && first.HangarData->IsBuilt) builtAt = game.scene.Time() - bought;
        // Recording stops with the frame that completes the build, so later caption changes do not
        // lengthen the list.
        if (builtAt >= 0) continue;
        if (TimerText(first) != seen.back().timer || SkipCaption(first) != seen.back().skip)
            seen.push_back({game.scene.Time() - bought, TimerText(first), SkipCaption(first)});
    }
    // The skip texts fit the time that would be left after taking off half of the initial 5 s,
    // with fractions cut: 5 − 2.5 = 2.5 gives 2s, 4 − 2.5 = 1.5 gives 1s, 3 − 2.5 = 0.5 gives 0s,
    // and anything below zero stays at 0s.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"5s", "Skip at 2s"}, {"4s", "Skip at 1s"}, {"3s", "Skip at 0s"}, {"2s", "Skip at 0s"}, {"1s", "Skip at 0s"}};
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].timer, expected[i].first) << i;
        EXPECT_EQ(seen[i].skip, expected[i].second) << i;
        // Entry i is due i seconds after the purchase. Captions are read only after whole frames,
        // hence the tolerance of one and a half frames.
        EXPECT_NEAR(seen[i].at, static_cast<double>(i), 1.5 * Scenario::kFrame) << i;
    }
    EXPECT_NEAR(builtAt, 5, 1.5 * Scenario::kFrame);
    EXPECT_FALSE(ConstructionShown(first));
    EXPECT_TRUE(Shown(first.PreviewTankButton));
    EXPECT_TRUE(Shown(first.ShowTargetsButton));
    EXPECT_TRUE(Shown(first.HangarInfoButton));
    EXPECT_FALSE(Shown(first.BuyHangarButton));
    EXPECT_TRUE(Shown(second.BuyHangarButton));
}

TEST_F(HangarScenario, OneUnitTooLittlePlaysClickFailAndChangesNothing) {
    GameRun game;
    Loaded(game);
    // The first hangar costs 100, so 99 is the largest whole amount that must be refused.
    MoneyManager::data->Money = 99;
    MoneyManager::data->MoneyTier = 0;
    sounds.Clear();
    TapBuy(game, 0);
    // A refused purchase changes no state to wait for, so a fixed time is run, long enough to
    // cover the tap due after 0.05 s.
    game.RunFor(0.5);
    EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"ClickFail"});
    EXPECT_EQ(MoneyManager::data->Money, 99);
    EXPECT_EQ(MoneyManager::data->MoneyTier, 0);
    EXPECT_EQ(Row(game).ChildCount(), 1);
    EXPECT_FALSE(Hangar(game, 0).HangarData->IsBought);
    EXPECT_TRUE(Shown(Hangar(game, 0).BuyHangarButton));
    EXPECT_FALSE(ConstructionShown(Hangar(game, 0)));
}

TEST_F(HangarScenario, ARestartWithThreeSavedHangarsRebuildsTheRowTheCameraLimitAndTheTrees) {
    {
        // The inner block destroys the first game before the second is created, which makes this a
        // restart and not two games at once.
        GameRun game;
        Loaded(game);
        Hangar(game, 0).BuyHangarButton->Click();
        // Six seconds outlast the first hangar's 5 s build, so it is saved as built.
        game.RunFor(6);
        MoneyManager::instance->Add(5, 1);  // earnings: the second hangar (1 K) becomes affordable
        Hangar(game, 1).BuyHangarButton->Click();
        game.RunFor(2);
        ASSERT_EQ(Row(game).ChildCount(), 3);
        // The pause makes the game save, so it has to follow every change the second run is meant
        // to find.
        game.scene.SendApplicationPause(true);
    }
    GameRun game;
    game.RunFor(1.8 * Tarnbolt::GameManager::Instance->DelayLoading);  // before loading step 2
    EXPECT_EQ(Row(game).ChildCount(), 0);
    Loaded(game);
    ASSERT_EQ(Row(game).ChildCount(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Hangar(game, k).Owner().Position(), (Engine::Vector3{kStep * static_cast<float>(k), 0, 0})) << k;
    // The limit follows the last hangar, the one for sale, at x = 26.
    EXPECT_EQ(MoveCamera::instance->PositiveLimitPosition.x, 2 * kStep);
    EXPECT_EQ(game.Object("HangarManager").GetComponent<Tarnbolt::HangarManager>()->HangarData,
              Tarnbolt::DataManager::hangarData);

    // Three stretches side by side, one per hangar, each as wide as a step of the row.
    ASSERT_EQ(TreeCount(game), 3 * kTreesPerStretch);
    int planted = 0;
    for (int i = 0; i < game.scene.Root().ChildCount(); ++i) {
        const Engine::GameObject& tree = game.scene.Root().Child(i);
        if (tree.Name() != "Tree") continue;
        // Integer division groups the trees by planting order: 0 to 5 belong around x = 0, 6 to 11
        // around 13, 12 to 17 around 26. Each may stand up to 6.5 to either side. The counter
        // advances only for trees, since other root objects are skipped above.
        const float centre = kStep * static_cast<float>(planted++ / kTreesPerStretch);
        EXPECT_GE(tree.Position().x, centre - kStep / 2);
        EXPECT_LE(tree.Position().x, centre + kStep / 2);
    }
    // Three stretches are planted, so the spawner's position is one step past the last, at x = 39.
    EXPECT_EQ(Decoration::Tarnbolt::TreeSpawner::Instance->SpawnPosition.x, 3 * kStep);

    // Each hangar shows the state its record keeps: built, under construction, for sale.
    HangarContainer& built = Hangar(game, 0);
    HangarContainer& building = Hangar(game, 1);
    HangarContainer& forSale = Hangar(game, 2);
    EXPECT_TRUE(Shown(built.PreviewTankButton));
    EXPECT_FALSE(ConstructionShown(built));
    EXPECT_TRUE(ConstructionShown(building));
    EXPECT_FALSE(Shown(building.BuyHangarButton));
    const float buildTime = SecondBuildTime(game);
    ASSERT_GT(buildTime, 6) << "the build outlasts the time away";
    // Two seconds were already run before the save, so more than that must be gone. The bound
    // below it keeps the restored game from deducting far too much.
    EXPECT_LT(building.HangarData->RemainingBuildTime, buildTime - 2);  // the time away is deducted
    EXPECT_GT(building.HangarData->RemainingBuildTime, buildTime - 6);
    EXPECT_TRUE(Shown(forSale.BuyHangarButton));
    const std::string price = BuyCaption(forSale);
    EXPECT_EQ(price, MoneyManager::instance->ParseMoney(forSale.HangarData->Price, forSale.HangarData->PriceTier));

    // A money change refreshes the caption of the hangar for sale and no other.
    const std::string builtCaption = BuyCaption(built);
    // Writing the field does not redraw the caption; the money change that follows does. Only the
    // number is replaced, and the price keeps its tier, hence "2 K".
    forSale.HangarData->Price = 2;
    MoneyManager::instance->Add(1, 0);
    EXPECT_EQ(BuyCaption(forSale), "2 K");
    EXPECT_EQ(BuyCaption(built), builtCaption);
}

// One absence between save and restart. runOutWhileAway selects which set of expectations the test
// applies.
struct AwayCase {
    const char* name;
    double clockShift;  // seconds the clock moves between the save and the next start
    bool runOutWhileAway;
};

class RestoredConstruction : public HangarScenario, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(RestoredConstruction, ResumesWithTheTimeAwayDeductedAndNeverGainsTime) {
    const AwayCase& c = GetParam();
    {
        GameRun game;
        Loaded(game);
        Hangar(game, 0).BuyHangarButton->Click();
        game.RunFrame();
        game.scene.SendApplicationPause(true);  // saved with the whole 5 s to go
    }
    // The clock moves after the first game is gone and before the second exists, so neither sees
    // it jump while running.
    Engine::Clock::Advance(c.clockShift);
    GameRun game;
    // Waits for the row instead of the end of loading, so that the remaining time is read as soon
    // as the hangar exists, before a tick can lower it.
    ASSERT_TRUE(game.RunUntil([&] { return Row(game).ChildCount() > 0; }));
    const double restored = game.scene.Time();
    HangarContainer& hangar = Hangar(game, 0);
    const float remaining = hangar.HangarData->RemainingBuildTime;
    EXPECT_TRUE(ConstructionShown(hangar));
    EXPECT_EQ(TimerText(hangar), Extensoins::Timer::TimerText(remaining));
    if (c.runOutWhileAway) {
        EXPECT_LE(remaining, 0);
    } else {
        EXPECT_EQ(remaining, 5);  // a clock set back adds nothing
    }
    ASSERT_TRUE(game.RunUntil([&] { return hangar.HangarData->IsBuilt; }));
    // A build whose time ran out while away is not finished at once on restoring: it completes
    // with the first tick, one second later. The other case needs its full five.
    const double expected = c.runOutWhileAway ? 1 : 5;
    EXPECT_NEAR(game.scene.Time() - restored, expected, 1.5 * Scenario::kFrame);
    EXPECT_FALSE(ConstructionShown(hangar));
    EXPECT_TRUE(Shown(hangar.PreviewTankButton));
}

// The name of each case becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Away, RestoredConstruction,
                         ::testing::Values(AwayCase{"TwoMinutes", 120, true},
                                           AwayCase{"ClockSetBackAnHour", -3600, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HangarScenario, ASkipHalvesTheRemainingTimeAndNeedsAReadyAdvertisement) {
    GameRun game;
    auto* network = game.Object("AdNetwork").GetComponent<Engine::AdNetwork>();
    network->rewardedSeconds = 1;
    Loaded(game);
    HangarContainer& hangar = Hangar(game, 0);
    // Set before the purchase, so the construction starts from 100 s and one skip is worth 50.
    hangar.HangarData->RemainingBuildTime = 100;  // a long construction
    hangar.BuyHangarButton->Click();
    game.RunFrame();
    Engine::Button& skip = *hangar.buildHangar->SkipBulidingTimeButton;

    // Whether an advertisement is ready this early is left open. If none is, the click must fail
    // and register no handler.
    if (!Tarnbolt::ADManager::isReady()) {
        sounds.Clear();
        skip.Click();
        EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"ClickFail"});
        EXPECT_TRUE(Tarnbolt::ADManager::ADEvent.Empty());
    }
    ASSERT_TRUE(game.RunUntil([] { return Tarnbolt::ADManager::isReady(); }, 60));
    // The result has to be scripted before the click that shows the advertisement.
    network->ScriptResult(Engine::ShowResult::Finished);
    sounds.Clear();
    skip.Click();
    EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"Click"});
    float before = hangar.HangarData->RemainingBuildTime;
    // The handler stays registered until the advertisement is over, and the countdown may tick
    // meanwhile. Keeping the value from just before each frame isolates the reward: 98 s before
    // the last frame must become 48 s after it.
    while (!Tarnbolt::ADManager::ADEvent.Empty()) {
        before = hangar.HangarData->RemainingBuildTime;
        game.RunFrame();
        ASSERT_LT(game.scene.Time(), 60);
    }
    EXPECT_EQ(hangar.HangarData->RemainingBuildTime, before - 50);  // half of the 100 s it started with
    // The next skip is worked out anew from what is left: with 48 s remaining it would leave 24 s.
    EXPECT_EQ(hangar.buildHangar->SkipRemainingBuildTime, hangar.HangarData->RemainingBuildTime / 2);
    // Slightly more than the one-second tick, so exactly the captions' next refresh is awaited.
    game.RunFor(1.05);  // the next tick shows both
    EXPECT_EQ(TimerText(hangar), Extensoins::Timer::TimerText(hangar.HangarData->RemainingBuildTime));
    EXPECT_EQ(SkipCaption(hangar),
              "Skip at " + Extensoins::Timer::TimerText(hangar.buildHangar->SkipRemainingBuildTime));
}

TEST_F(HangarScenario, TheCameraStaysStillWhileLoadingNeverLeavesItsBoxAndReachesTheLastHangar) {
    GameRun game;
    Engine::GameObject& cameraObject = game.Object("Main Camera");
    const Engine::Vector3 start = cameraObject.Position();
    // A drag and a pinch while the four loading waits run.
    const double wait = Tarnbolt::GameManager::Instance->DelayLoading;
    std::ostringstream script;
    // Times are multiples of one loading wait, so the gestures stay inside loading if the delay
    // changes. The drag runs from 0.4 to 1.4 waits and the pinch from 1.8 to 2.4; the check comes
    // at 3, before the fourth wait ends.
    script << 0.4 * wait << " drag 600 900 100 900 " << wait << "\n"
           << 1.8 * wait << " pinch 360 640 100 500 " << 0.6 * wait << "\n";
    game.Play(script.str());
    game.RunFor(3 * wait);
    EXPECT_FALSE(MoveCamera::IsActiveCamera());
    EXPECT_EQ(cameraObject.Position(), start);
    Loaded(game);
    EXPECT_TRUE(MoveCamera::IsActiveCamera());
    Hangar(game, 0).BuyHangarButton->Click();
    MoneyManager::instance->Add(50, 1);
    game.RunFrame();
    Hangar(game, 1).BuyHangarButton->Click();
    game.RunFrame();
    ASSERT_EQ(Row(game).ChildCount(), 3);

    MoveCamera& control = *MoveCamera::instance;
    Engine::GameObject& camera = control.cam->Owner();
    // Reads the limits afresh at each call and counts the edges as inside, since the camera is
    // expected to stop exactly on them.
    auto inside = [&] {
        Engine::Vector3 p = camera.Position(), lo = control.NegativeLimitPosition, hi = control.PositiveLimitPosition;
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    };
    auto& input = Engine::InputState::Instance();
    float farthestRight = camera.Position().x;
    // Drags to the right end of the row and past it, back past the left end, up, down and pinches.
    const Engine::Vector2 strokes[][2] = {{{680, 700}, {40, 700}},  {{680, 700}, {40, 700}}, {{680, 700}, {40, 700}},
                                          {{680, 700}, {40, 700}},  {{680, 700}, {40, 700}}, {{680, 700}, {40, 700}},
                                          {{40, 700}, {680, 700}},  {{40, 700}, {680, 700}}, {{360, 200}, {360, 1200}},
                                          {{360, 1200}, {360, 100}}};
    for (const auto& stroke : strokes) {
        input.Press(0, stroke[0]);
        game.RunFrame();
        // Eight equal moves, one per frame: a stroke from 680 to 40 advances 80 pixels at a time,
        // and the box is checked after each.
        for (int i = 1; i <= 8; ++i) {
            input.Move(0, stroke[0] + (stroke[1] - stroke[0]) * (static_cast<float>(i) / 8));
            game.RunFrame();
            ASSERT_TRUE(inside());
        }
        input.Release(0, stroke[1]);
        // Keeps checking for 45 frames after the finger lifts, so movement that continues after
        // the release is covered too. The farthest point is sampled only here.
        for (int i = 0; i < 45; ++i) {
            game.RunFrame();
            ASSERT_TRUE(inside());
            farthestRight = std::max(farthestRight, camera.Position().x);
        }
    }
    // An exact match shows both that the last hangar at x = 26 can be reached and that repeated
    // drags do not pass it.
    EXPECT_EQ(farthestRight, 2 * kStep);
    for (float apart : {300.0f, -300.0f, 400.0f}) {
        input.Press(0, {360 - 100, 640});
        input.Press(1, {360 + 100, 640});
        game.RunFrame();
        for (int i = 1; i <= 6; ++i) {
            // Half the distance between the fingers after step i. With 300 it grows from 100 to
            // 250. With −300 it shrinks to 0 at step 4, where both fingers share one point, and
            // ends at −50 with the fingers crossed; the camera must stay in its box even then.
            float half = 100 + apart * static_cast<float>(i) / 12;
            input.Move(0, {360 - half, 640});
            input.Move(1, {360 + half, 640});
            game.RunFrame();
            ASSERT_TRUE(inside());
        }
        input.Release(0, {360, 640});
        input.Release(1, {360, 640});
        game.RunFor(0.3);
        ASSERT_TRUE(inside());
    }
}

}  // namespace
