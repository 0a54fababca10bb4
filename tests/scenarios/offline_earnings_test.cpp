// Offline earnings in the running game: the time away between two starts (or a pause and a
// resume) opens the offline panel from one minute on, and its buttons, tapped, pay the amount or,
// after a rewarded advertisement watched to the end, the multiplied amount.
#include "scenarios/GameRun.h"

#include "ads/ADManager.h"
#include "economy/MoneyManager.h"
#include "economy/OfflineCounter.h"
#include "engine/ads/AdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/clock/CultureControl.h"
#include "engine/content/SceneReport.h"
#include "engine/input/InputState.h"
#include "engine/sdl/WindowRunner.h"
#include "platform/Particles.h"
#include "platform/UI.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Tarnbolt::MoneyManager;
using Tarnbolt::OfflineCounter;

constexpr const char* kPanel = "OfflineCanvas/OfflinePanel";
constexpr const char* kRewardButton = "OfflineCanvas/OfflinePanel/Window/RewardMoneyButton";
constexpr const char* kGetButton = "OfflineCanvas/OfflinePanel/Window/GetMoneyButton";
// A sibling of the panel, not a child, so the coins can still be seen flying after the panel has
// been closed.
constexpr const char* kCoins = "OfflineCanvas/MoneyParticles";

// The date is the same for every call, so two times differ only by their clock part. The parts
// must form a valid time, since the result is dereferenced unchecked.
Engine::DateTime At(int hour, int minute, int second) {
    return *Engine::DateTime::FromParts(2026, 12, 22, hour, minute, second);
}

// Reads the label whether or not it is shown; the object must exist and carry a Label.
std::string Text(GameRun& game, const std::string& path) {
    return game.Object(path).GetComponent<Engine::Label>()->Text();
}

// Plays out an absence on one device: PlayAndLeave makes the first run and its save, Return starts
// a second run with the clock moved on, and Tap and WatchForReward act on that second run. The
// clock, the culture and the advertisement event are shared by the process, so tests set or clear
// what they depend on.
class OfflineScenario : public ::testing::Test {
protected:
    OfflineScenario() {
        // The expected texts contain a decimal point, so the culture must not come from the
        // machine the test runs on.
        Engine::Culture::SetCurrent("en_US");
        // The event is static and outlives each game. Clearing it before and after keeps one
        // test's subscribers from being paid in the next.
        Tarnbolt::ADManager::ADEvent.Clear();
    }
    ~OfflineScenario() override {
        Tarnbolt::ADManager::ADEvent.Clear();
        Engine::Culture::UseEnvironment();
    }

    /// A first start that reached a highest money of 2 at tier 3 and was left at 12:00:00.
    void PlayAndLeave() {
        // A local run, gone when this returns; what Return finds later is what the device kept of
        // it.
        GameRun first;
        first.RunFor(3);
        PlayAndLeaveFrom(first);
    }
    void PlayAndLeaveFrom(GameRun& run) {
        MoneyManager::data->MaxMoney = 2;
        MoneyManager::data->MaxMoneyTier = 3;
        // The clock is set right before the pause, so the moment of leaving is exactly 12:00:00
        // however long the run took.
        Engine::Clock::SetNow(At(12, 0, 0));
        run.scene.SendApplicationPause(true);
    }
    /// Comes back `seconds` after leaving and runs the first frame.
    GameRun& Return(int seconds) {
        // The old run goes first, so the clock jumps while no game is running and the new one sees
        // the later time from its first frame. Setting 12:00:00 again makes the absence exact; a
        // negative number puts the clock before the moment of leaving.
        game.reset();
        Engine::Clock::SetNow(At(12, 0, 0));
        Engine::Clock::Advance(seconds);
        game.emplace();
        game->RunFrame();
        return *game;
    }
    /// Taps the element shortly after now.
    void Tap(const std::string& path) {
        // The script line needs a time still to come: at 3 seconds it reads "3.050 tap" and the
        // path. Running 0.2 seconds then takes the game past the tap.
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", game->scene.Time() + 0.05);
        game->Play(std::string(time) + " tap " + path + "\n");
        game->RunFor(0.2);
    }
    // Looked up on each call, because Return replaces the game and a kept reference would dangle.
    Engine::Button& RewardButton() { return *game->Object(kRewardButton).GetComponent<Engine::Button>(); }
    Engine::AdNetwork& Network() { return *game->Object("AdNetwork").GetComponent<Engine::AdNetwork>(); }
    /// Waits for a ready advertisement, taps the reward button and waits for the showing to end.
    void WatchForReward(Engine::ShowResult result) {
        // The button follows readiness once a second: wait until it has seen the ready advertisement.
        ASSERT_TRUE(game->RunUntil([&] { return Tarnbolt::ADManager::isReady(); }, game->scene.Time() + 15));
        // A little over one second, so at least one refresh of the button falls inside it.
        game->RunFor(1.05);
        ASSERT_TRUE(RewardButton().Interactable());
        // The result is set before the tap, since the tap starts the showing that will use it.
        Network().ScriptResult(result);
        Tap(kRewardButton);
        // Without this, a tap that started nothing would let the wait for the end succeed at once.
        ASSERT_TRUE(Network().IsShowing());
        ASSERT_TRUE(game->RunUntil([&] { return !Network().IsShowing(); }, game->scene.Time() + 30));
        game->RunFor(0.1);
    }
    // Declared before the game, so its folder is there before each run starts and after it ends.
    Device device;
    // Empty at first: most tests play a separate first run, and Return fills this with the second.
    std::optional<GameRun> game;
};

TEST_F(OfflineScenario, AFirstStartShowsNoPanelAndLeavesItsRewardButtonAlone) {
    game.emplace();
    game->RunFor(8);
    EXPECT_FALSE(game->Object(kPanel).ActiveSelf());
    ASSERT_TRUE(Tarnbolt::ADManager::isReady());
    // The advertisement is ready, so a running refresh would switch the button on again. Two
    // seconds leave room for two refreshes; the button staying off shows there is none.
    RewardButton().SetInteractable(false);
    game->RunFor(2);
    EXPECT_FALSE(RewardButton().Interactable()) << "the readiness refresh is not subscribed at a first start";

    // The same run is now left and followed by a second start, where the refresh is expected to
    // work.
    PlayAndLeaveFrom(*game);
    Return(3600);
    game->RunFor(8);
    EXPECT_TRUE(RewardButton().Interactable()) << "a restart follows the readiness";
}

// One absence and what it should lead to. The amount and the text matter only where the panel is
// expected.
struct AwayCase {
    int seconds;
    bool panel;
    Tarnbolt::TieredMoney amount;
    const char* timeText;
};

class TimeAway : public OfflineScenario, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(TimeAway, ThePanelOpensFromAMinuteAwayWithTheAmountForTheTime) {
    const AwayCase& c = GetParam();
    PlayAndLeave();
    GameRun& back = Return(c.seconds);
    // 59 and 60 seconds lie on either side of the limit, and the negative case is a clock that was
    // set back while away.
    EXPECT_EQ(back.Object(kPanel).ActiveSelf(), c.panel);
    if (!c.panel) return;

    const auto& counter = *back.Object("OfflineCounter").GetComponent<OfflineCounter>();
    // Each second pays 2 * 0.0005 = 0.001 at tier 3, so 60 seconds give 0.06 and 90061 give
    // 90.061.
    EXPECT_FLOAT_EQ(counter.MoneyObj.Money, c.amount.Money);
    EXPECT_EQ(counter.MoneyObj.Tier, c.amount.Tier);
    const MoneyManager& money = *MoneyManager::instance;
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Parts that are zero are left out, and the
    // space after the last part stays: 60 gives "1m ".
    EXPECT_EQ(Text(back, "OfflineCanvas/OfflinePanel/Window/EarnedTime"), c.timeText);
    EXPECT_EQ(Text(back, "OfflineCanvas/OfflinePanel/Window/Money"), money.ParseMoney(c.amount.Money, 3));
    EXPECT_EQ(Text(back, std::string(kGetButton) + "/Caption"), "+ " + money.ParseMoney(c.amount.Money, 3));
    EXPECT_EQ(Text(back, std::string(kRewardButton) + "/Caption"), "+ " + money.ParseMoney(2 * c.amount.Money, 3));
}

// The highest money is 2 at tier 3; the content pays 0.5 thousandths of it per second, twice that
// after an advertisement.
INSTANTIATE_TEST_SUITE_P(
    OfflineScenario, TimeAway,
    ::testing::Values(AwayCase{59, false, {}, ""}, AwayCase{60, true, {0.06f, 3}, "1m "},
                      AwayCase{3600, true, {3.6f, 3}, "1h "}, AwayCase{90061, true, {90.061f, 3}, "1d 1h 1m 1s"},
                      AwayCase{-300, false, {}, ""}),
    [](const ::testing::TestParamInfo<AwayCase>& param) {
        // A test name may not hold a minus sign, so -300 becomes ClockSetBack300Seconds.
        const int s = param.param.seconds;
        return s < 0 ? "ClockSetBack" + std::to_string(-s) + "Seconds" : "Away" + std::to_string(s) + "Seconds";
    });

TEST_F(OfflineScenario, TheWorkedHourShowsItsTexts) {
    PlayAndLeave();
    GameRun& back = Return(3600);
    // A whole 1 is written as "1", a space and the suffix, so dropping two characters leaves the
    // suffix of tier 3.
    const std::string suffix = MoneyManager::instance->ParseMoney(1, 3).substr(2);
    // Spelled out, unlike the parameterised test, which formats its expectation with ParseMoney
    // and so would not notice a change in the format itself. 3600 * 0.001 is 3.6, shown with two
    // decimals.
    EXPECT_EQ(Text(back, "OfflineCanvas/OfflinePanel/Window/Money"), "3.60 " + suffix);
    EXPECT_EQ(Text(back, std::string(kRewardButton) + "/Caption"), "+ 7.20 " + suffix);
}

TEST_F(OfflineScenario, TwoReturnsWithoutTakingTheMoneyOfferTheLaterAmountOnly) {
    PlayAndLeave();
    // Under a minute, so the run begins without a panel and the wallet can be noted before any
    // offer.
    Return(30);
    game->RunFor(3);
    EXPECT_FALSE(game->Object(kPanel).ActiveSelf());
    const float walletBefore = MoneyManager::data->Money;
    const int tierBefore = MoneyManager::data->MoneyTier;

    // Pauses and resumes the same run instead of starting a new one. Each leave begins at 13:00:00
    // again, so the absences do not add up on the clock.
    auto leaveFor = [&](int seconds) {
        Engine::Clock::SetNow(At(13, 0, 0));
        game->scene.SendApplicationPause(true);
        Engine::Clock::Advance(seconds);
        game->scene.SendApplicationPause(false);
        game->RunFrame();
    };
    leaveFor(120);
    EXPECT_TRUE(game->Object(kPanel).ActiveSelf());
    // The panel from the first absence is still open. The new offer is 180 * 0.001 = 0.18, not the
    // 0.30 that both absences would make together.
    leaveFor(180);
    const auto& counter = *game->Object("OfflineCounter").GetComponent<OfflineCounter>();
    EXPECT_FLOAT_EQ(counter.MoneyObj.Money, 0.18f);
    // Below the one-minute limit, so this absence makes no offer of its own and must not wipe the
    // one waiting.
    leaveFor(20);
    EXPECT_TRUE(game->Object(kPanel).ActiveSelf()) << "a short pause keeps the panel with its amount";
    EXPECT_FLOAT_EQ(counter.MoneyObj.Money, 0.18f);
    EXPECT_EQ(MoneyManager::data->Money, walletBefore);
    EXPECT_EQ(MoneyManager::data->MoneyTier, tierBefore);

    // Earlier sounds are cleared so that the list compared below holds only what this tap played.
    auto& audio = Engine::AudioSystem::UseSilentOutput();
    audio.Clear();
    Tap(kGetButton);
    EXPECT_FALSE(game->Object(kPanel).ActiveSelf());
    // The sum below assumes this tier. 0.18 at tier 3 is 180 at tier 2, where the wallet's old
    // amount from tier 1 counts a thousandth.
    ASSERT_EQ(tierBefore, 1);
    EXPECT_EQ(MoneyManager::data->MoneyTier, 2);
    EXPECT_NEAR(MoneyManager::data->Money, 180 + walletBefore / 1e3f, 1e-3f);
    EXPECT_EQ(audio.PlayedClips(), std::vector<std::string>{"MoneyReward"});
    EXPECT_TRUE(game->Object(kCoins).GetComponent<Engine::ParticleSystem>()->IsPlaying());
}

/// Pixels of the coins' gold (#ffd84a, fading to #ffb000) in the screen rectangle of a headless
/// screenshot of the scene (720 × 1280: a pixel is a canvas unit).
int CoinPixels(Engine::Scene& scene, int left, int top, int right, int bottom) {
    // The process number keeps test processes running side by side from overwriting each other's
    // picture. A picture that cannot be written or loaded gives -1, which no real count can be.
    const auto path = std::filesystem::temp_directory_path() / ("tarnbolt-coins-" + std::to_string(getpid()) + ".png");
    if (!Engine::WriteScreenshot(scene, path.string(), 720, 1280)) return -1;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    std::filesystem::remove(path);
    if (!loaded) return -1;
    // Brings whatever format the file had to 32-bit pixels in a known layout, on which the shifts
    // below depend.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        // The pitch is in bytes and may exceed the width of the pixels, so the row is found
        // through a byte pointer. The rectangle must lie within the picture, as nothing clips it.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = left; x < right; ++x) {
            const int r = (row[x] >> 16) & 0xff, g = (row[x] >> 8) & 0xff, b = row[x] & 0xff;
            // Both ends of the fade pass: #ffd84a is 255, 216, 74 and #ffb000 is 255, 176, 0. The
            // comparison adds 1 or 0.
            count += r > 235 && g > 165 && g < 230 && b < 110;
        }
    }
    SDL_FreeSurface(surface);
    return count;
}

TEST_F(OfflineScenario, TakenMoneyBurstsInCoinsOverTheGameFromWhereTheAmountWas) {
    PlayAndLeave();
    Return(3600);
    ASSERT_TRUE(game->RunUntil([&] { return !game->Object("Canvas/LoadingPanel").ActiveSelf(); }));
    Tap(kGetButton);
    ASSERT_FALSE(game->Object(kPanel).ActiveSelf());
    auto& coins = *game->Object(kCoins).GetComponent<Engine::ParticleSystem>();
    ASSERT_TRUE(coins.IsPlaying());
    // The panel stood over this part of the screen, the amount at canvas y 596 ... 676.
    const int flying = CoinPixels(game->scene, 60, 200, 660, 700);
    game->RunFor(1.5);
    EXPECT_EQ(coins.ParticleCount(), 0) << "the coins are gone";
    // The same rectangle without coins is the baseline, so gold that belongs to the game's own
    // picture does not count as coins.
    const int gone = CoinPixels(game->scene, 60, 200, 660, 700);
    EXPECT_GT(flying, gone + 3000) << "the coins cover a good part of the screen above the amount";
}

TEST_F(OfflineScenario, WhileThePanelIsOpenTheWalletAndTheSettingsButtonTakeNoTaps) {
    PlayAndLeave();
    Return(3600);
    ASSERT_TRUE(game->RunUntil([&] { return !game->Object("Canvas/LoadingPanel").ActiveSelf(); }));
    ASSERT_TRUE(game->Object(kPanel).ActiveSelf());
    // Noted before the taps, since a tap that reached the wallet would show in the money.
    const float money = MoneyManager::data->Money;
    Tap("Canvas/SettingsButton");
    Tap("Canvas/Wallet");
    EXPECT_FALSE(game->Object("Canvas/SettingPanel").ActiveSelf()) << "settings do not open over the panel";
    EXPECT_EQ(MoneyManager::data->Money, money);

    Tap(kGetButton);
    ASSERT_FALSE(game->Object(kPanel).ActiveSelf());
    // The same tap now works, which shows that the open panel stopped it before and not a wrong
    // path.
    Tap("Canvas/SettingsButton");
    EXPECT_TRUE(game->Object("Canvas/SettingPanel").ActiveSelf());
}

TEST_F(OfflineScenario, EscapeTakesTheOfflineMoneyThenClosesTheSettingsPanel) {
    PlayAndLeave();
    Return(3600);
    ASSERT_TRUE(game->RunUntil([&] { return !game->Object("Canvas/LoadingPanel").ActiveSelf(); }));
    ASSERT_TRUE(game->Object(kPanel).ActiveSelf());
    const float money = MoneyManager::data->Money;
    // The press is only recorded here; the frame that follows acts on it. With both presses the
    // topmost panel is the one that closes.
    Engine::InputState::Instance().PressBack();
    game->RunFrame();
    EXPECT_FALSE(game->Object(kPanel).ActiveSelf());
    EXPECT_GT(MoneyManager::data->Money, money) << "closing the panel pays the plain amount";

    Tap("Canvas/SettingsButton");
    ASSERT_TRUE(game->Object("Canvas/SettingPanel").ActiveSelf());
    Engine::InputState::Instance().PressBack();
    game->RunFrame();
    EXPECT_FALSE(game->Object("Canvas/SettingPanel").ActiveSelf());
}

TEST_F(OfflineScenario, TheRewardButtonFollowsTheAdvertisementsReadiness) {
    PlayAndLeave();
    Return(3600);
    // Longer than the one-second refresh, so the button has been set from the service's state at
    // least once.
    game->RunFor(1.1);
    EXPECT_FALSE(RewardButton().Interactable()) << "the service is not initialised yet";
    ASSERT_TRUE(game->RunUntil([&] { return RewardButton().Interactable(); }, 15));
    EXPECT_TRUE(Tarnbolt::ADManager::isReady());
    const double ready = game->scene.Time();
    Network().SetFill("rewardedVideo", false);
    ASSERT_TRUE(game->RunUntil([&] { return !RewardButton().Interactable(); }, 30));
    // In the worst case the readiness is lost just after a refresh, so the button may lag by a
    // full period and one frame.
    EXPECT_LE(game->scene.Time() - ready, 1.0 + Scenario::kFrame);
}

TEST_F(OfflineScenario, AFinishedAdvertisementPaysTheMultipliedAmountOncePerPress) {
    PlayAndLeave();
    Return(3600);
    const float before = MoneyManager::data->Money;
    // Required by the sum below: from tier 1 to tier 3 the old amount shrinks by 1e6. The payment
    // is twice the hour's 3.6, so 7.2.
    ASSERT_EQ(MoneyManager::data->MoneyTier, 1);
    WatchForReward(Engine::ShowResult::Finished);
    EXPECT_FALSE(game->Object(kPanel).ActiveSelf());
    EXPECT_EQ(MoneyManager::data->MoneyTier, 3);
    EXPECT_NEAR(MoneyManager::data->Money, 7.2f + before / 1e6f, 1e-5f);

    const float paid = MoneyManager::data->Money;
    Network().ScriptResult(Engine::ShowResult::Finished);
    ASSERT_TRUE(game->RunUntil([&] { return Tarnbolt::ADManager::isReady(); }, game->scene.Time() + 15));
    // Shown directly, without pressing the button, so the advertisement finishes with no press
    // waiting to be paid.
    Tarnbolt::ADManager::ShowRewardedVideo();
    game->RunFor(17);
    EXPECT_EQ(MoneyManager::data->Money, paid) << "the next finished advertisement pays nothing more";
}

TEST_F(OfflineScenario, ASkippedAdvertisementPaysNothingAndTheNextFinishedOnePaysEveryPress) {
    PlayAndLeave();
    Return(3600);
    const float before = MoneyManager::data->Money;
    WatchForReward(Engine::ShowResult::Skipped);
    // The panel stays open after a skipped showing, so the button can be pressed a second time.
    EXPECT_TRUE(game->Object(kPanel).ActiveSelf());
    EXPECT_EQ(MoneyManager::data->Money, before);
    EXPECT_EQ(MoneyManager::data->MoneyTier, 1);

    WatchForReward(Engine::ShowResult::Finished);
    EXPECT_FALSE(game->Object(kPanel).ActiveSelf());
    EXPECT_EQ(MoneyManager::data->MoneyTier, 3);
    // The skipped press still counts when the later showing finishes, so 7.2 is paid twice: 14.4
    // at tier 3.
    EXPECT_NEAR(MoneyManager::data->Money, 2 * 7.2f + before / 1e6f, 1e-5f) << "two presses, two payments";
}

TEST_F(OfflineScenario, TheRewardButtonKeepsItsAmountAndSaysBesideItWhatTheAdvertisementMakesOfIt) {
    PlayAndLeave();
    GameRun& back = Return(7200);
    back.RunFor(0.5);
    const MoneyManager& money = *MoneyManager::instance;
    // A reference into the running counter, so the expected caption is worked out from the amount
    // the game itself holds.
    const auto& counter = back.Object("OfflineCounter").GetComponent<OfflineCounter>()->MoneyObj;
    EXPECT_EQ(Text(back, std::string(kRewardButton) + "/Caption"),
              "+ " + money.ParseMoney(2 * counter.Money, counter.Tier));

    // As the scene report shows it: the line and the button side by side, the line 24 pixels high or more.
    const nlohmann::json report = nlohmann::json::parse(Engine::SceneReportJson(back.scene));
    // Both start as null and stay so when the report lacks the path. Asking null whether it
    // contains a key gives false, so the check after the loop catches a missing object.
    nlohmann::json line, button;
    for (const auto& object : report["objects"]) {
        if (object["path"] == std::string(kRewardButton) + "/Offer/Text") line = object;
        if (object["path"] == kRewardButton) button = object;
    }
    ASSERT_TRUE(line.contains("layout") && button.contains("layout"));
    EXPECT_TRUE(line["active"].get<bool>());
    for (const auto& component : line["components"]) {
        if (component["type"] != "Label") continue;
        EXPECT_EQ(component["fields"]["Text"], "x2 this money");
        // The font size is in canvas units; multiplied by the pixels per unit it gives the height
        // on the screen.
        EXPECT_GE(component["fields"]["FontSize"].get<float>() * line["layout"]["pixelsPerUnit"].get<float>(), 24);
    }
    const auto a = line["layout"]["rect"].get<std::vector<float>>();
    const auto b = button["layout"]["rect"].get<std::vector<float>>();
    // The second number is the top and the fourth the height, with y growing downwards, so the sum
    // is the line's lower edge.
    EXPECT_LE(a[1] + a[3], b[1]) << "above the button, not over it";
}

}  // namespace
