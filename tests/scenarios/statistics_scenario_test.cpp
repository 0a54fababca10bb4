// The player's statistics in the running game: counted where things happen (hits, deaths,
// payments, advertisements, frames), kept in the side file across starts and restarts, shown on the
// settings' statistics panel in the game's texts, and never made negative by a clock set back.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "ads/ADManager.h"
#include "combat/TankControl.h"
#include "economy/IncomeRate.h"
#include "economy/MoneyManager.h"
#include "engine/clock/CultureControl.h"
#include "engine/runner/GameRestart.h"
#include "engine/services_test_support.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "persistence/DataManager.h"
#include "platform/Files.h"
#include "platform/SideFile.h"
#include "platform/ui/Label.h"
#include "supply/TargetManager.h"
#include "supply/TargetSpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::DataManager;
using Tarnbolt::MoneyManager;
using Tarnbolt::PlayStatistics;

// The same figures are read in three places: Counted() gives the live counters, SideFields() what
// was written to disk, and Shown() the text on the panel. The counters live in DataManager and not
// in a GameRun, so they can still be read after a game has ended, until the next start or restart
// replaces them. Amounts are kept as a number and a tier, and Value() turns them into plain
// numbers for sums and differences.
constexpr const char* kPanel = "Canvas/StatisticsPanel";
// Shown() appends a row's name and "/Value" to this prefix, so the slash at its end is needed.
constexpr const char* kRows = "Canvas/StatisticsPanel/Window/";

const PlayStatistics& Counted() { return DataManager::statistics; }
// Each tier is a factor of 1000: 1.5 at tier 2 is 1.5 * 1000^2 = 1,500,000. Amounts of different
// tiers can then be subtracted from each other.
double Value(float money, int tier) { return money * std::pow(1000.0, tier); }
double Value(const PlayStatistics::Amount& amount) { return amount.Money * std::pow(1000.0, amount.Tier); }
double WalletValue() { return Value(MoneyManager::data->Money, MoneyManager::data->MoneyTier); }

class StatisticsScenario : public ::testing::Test {
protected:
    StatisticsScenario() {
        // The culture decides the decimal sign in the panel's texts, so it is fixed before a test
        // compares them.
        Engine::Culture::SetCurrent("en_US");
        Tarnbolt::ADManager::ADEvent.Clear();
    }
    ~StatisticsScenario() override {
        // Listeners and culture are shared by the whole process. Clearing them here keeps them
        // from the next test, even when a test has switched to German or stopped early.
        Tarnbolt::ADManager::ADEvent.Clear();
        Engine::Culture::UseEnvironment();
    }

    std::filesystem::path SideFile() const { return device.folder.Path() / "tarnbolt.side.json"; }
    Engine::SideFile::Fields SideFields() const {
        return Engine::SideFile::Parse(Engine::Files::ReadAll(SideFile().string())).fields;
    }
    static std::string Shown(GameRun& game, const std::string& row) {
        return game.Object(kRows + row + "/Value").GetComponent<Engine::Label>()->Text();
    }
    /// The back key pressed just after now, and the frames until it has been handled.
    static void Back(GameRun& game) {
        char line[64];
        // The script takes an absolute scene time, so the press is placed 0.05 s ahead of now and
        // the run below goes well past it.
        std::snprintf(line, sizeof line, "%.3f back\n", game.scene.Time() + 0.05);
        game.Play(line);
        game.RunFor(0.25);
    }
    /// The first hangar built with a bought tank that pays 10 a hit and fires by itself, five times
    /// a second, at a full stock of Straw Dummies.
    static void FiringTank(GameRun& game, PanelPlay& play) {
        play.Loaded();
        play.BuildWithTank(0);
        Tarnbolt::HangarContainer& hangar = play.Hangar(0);
        // A flat 10 at tier 0 makes the pay easy to check: the money earned must be ten times the
        // hits.
        hangar.TankControl->TankData->UpgrateData->MoneyAdd = 10;
        hangar.TankControl->TankData->UpgrateData->MoneyAddTier = 0;
        // The hangar gets its own copy of the item's data, so what happens to its stock does not
        // change the item on offer.
        for (const auto& item : Tarnbolt::GameManager::Instance->TargetManager->targetItem) {
            if (item->targetData->NameTarget == "Straw Dummy")
                hangar.HangarData->targetsData.push_back(std::make_shared<Tarnbolt::TargetData>(*item->targetData));
        }
        // This also stops the setup when no item, or more than one, bears the name, or when the
        // hangar already had stock.
        ASSERT_EQ(hangar.HangarData->targetsData.size(), 1u);
        hangar.HangarData->AmountTargets = hangar.HangarData->AmountSpaceTargets;
        hangar.targetSpawner->FindItem();
        hangar.TankControl->ResetAutoShoot(true);
        game.RunFrame();
    }

    /// A rewarded advertisement shown once one is ready, and its end.
    static void Watch(GameRun& game, PanelPlay& play, Engine::ShowResult result) {
        play.WaitForAd();
        // The outcome is set before the advertisement is requested, so that it applies to this
        // one.
        play.NextAdEnds(result);
        Tarnbolt::ADManager::ShowRewardedVideo();
        // The request does not have to show the advertisement at once; it has five seconds of
        // scene time to appear.
        ASSERT_TRUE(game.RunUntil([&] { return play.Network().IsShowing(); }, game.scene.Time() + 5));
        play.WaitForAdEnd();
    }

    Device device;
};

TEST_F(StatisticsScenario, TheCountersFollowHitsDeathsAdvertisementsAndTheOfflinePayment) {
    GameRun game;
    PanelPlay play(game);
    FiringTank(game, play);
    const Tarnbolt::HangarData& hangar = *play.Hangar(0).HangarData;
    // The setup may already have counted hits and money, so the checks on them below use
    // differences from here.
    const std::int64_t hitsBefore = Counted().Hits;
    const std::int64_t destroyedBefore = Counted().TargetsDestroyed;
    const double earnedBefore = Value(Counted().MoneyEarned);
    const double walletBefore = WalletValue();

    game.RunFor(10);
    const std::int64_t hits = Counted().Hits - hitsBefore;
    EXPECT_GT(hits, 3);
    EXPECT_GT(Counted().TargetsDestroyed, destroyedBefore);
    // Totals are compared, not differences, because this is the one hangar built and its own count
    // covers the same run.
    EXPECT_EQ(Counted().TargetsDestroyed, hangar.AmountDestroyedTargets) << "every death, as the hangar counts them";
    const double earned = Value(Counted().MoneyEarned) - earnedBefore;
    EXPECT_NEAR(earned, 10.0 * static_cast<double>(hits), 0.01) << "each hit's pay, and nothing was spent";
    // The wallet is allowed a wider error than the counter, since it keeps a larger sum and rounds
    // more coarsely: for 40 hits both must come to 400, within 0.05 and 0.01.
    EXPECT_NEAR(WalletValue() - walletBefore, earned, 0.05);
    const Tarnbolt::IncomeRate& rate = *game.Object("Canvas/Wallet/Income").GetComponent<Tarnbolt::IncomeRate>();
    EXPECT_GT(Value(Counted().BestIncomePerSecond), 0);
    // The best rate can be above the present one but not below it. The factor 0.999 leaves room
    // for rounding.
    EXPECT_GE(Value(Counted().BestIncomePerSecond), Value(rate.PerSecond().Money, rate.PerSecond().Tier) * 0.999);

    const std::int64_t watched = Counted().AdvertisementsWatched;
    Watch(game, play, Engine::ShowResult::Finished);
    EXPECT_EQ(Counted().AdvertisementsWatched, watched + 1);
    Watch(game, play, Engine::ShowResult::Skipped);
    EXPECT_EQ(Counted().AdvertisementsWatched, watched + 1) << "a skipped advertisement was not watched";

    // An hour away: paid for, but not played.
    play.Hangar(0).TankControl->ResetAutoShoot(false);
    EXPECT_NEAR(Counted().SecondsPlayed, game.scene.Time(), 2 * Scenario::kFrame);
    game.scene.SendApplicationPause(true);
    // The clock moves an hour while the scene's time stands still. The last check of this test
    // relies on that: the seconds played must still match the scene's time.
    Engine::Clock::Advance(3600);
    game.scene.SendApplicationPause(false);
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Object("OfflineCanvas/OfflinePanel").ActiveSelf(); }, game.scene.Time() + 5));
    // Both figures are taken with the panel already open, so their growth is the payment alone.
    const double walletAway = WalletValue();
    const double earnedAway = Value(Counted().MoneyEarned);
    play.Tap("OfflineCanvas/OfflinePanel/Window/GetMoneyButton");
    ASSERT_FALSE(game.Object("OfflineCanvas/OfflinePanel").ActiveSelf());
    const double paid = WalletValue() - walletAway;
    EXPECT_GT(paid, 0);
    // The allowed error grows with the payment, 1 in 100,000, because the amounts are stored with
    // limited precision.
    EXPECT_NEAR(Value(Counted().MoneyEarned) - earnedAway, paid, paid * 1e-5);
    EXPECT_NEAR(Counted().SecondsPlayed, game.scene.Time(), 2 * Scenario::kFrame);
}

TEST_F(StatisticsScenario, ThePanelOpensFromTheSettingsShowsTheGamesTextsAndKeepsThemCurrent) {
    GameRun game;
    PanelPlay play(game);
    play.Loaded();
    PlayStatistics& statistics = DataManager::statistics;
    // 3600 + 120 + 5 seconds, shown as 1h 2m 5s. The taps that open the panel add too little to
    // reach the next second.
    statistics.SecondsPlayed = 3725;
    // Add() adds to what is there, so the amount is emptied first.
    statistics.MoneyEarned = {};
    statistics.MoneyEarned.Add(1.5, 2);
    statistics.Hits = 12345;
    statistics.TargetsDestroyed = 67;
    statistics.AdvertisementsWatched = 4;
    statistics.BestIncomePerSecond = {};
    statistics.BestIncomePerSecond.Add(1.2, 1);
    // Three days and two hours ago must show as 3: full days are counted, and the spare hours keep
    // the result away from the boundary.
    statistics.FirstStart = Engine::Clock::Now() - Engine::TimeSpan::FromParts(3, 2, 0, 0);

    play.Tap("Canvas/SettingsButton");
    ASSERT_FALSE(game.Object(kPanel).ActiveSelf());
    play.Tap("Canvas/SettingPanel/StatisticsButton");
    ASSERT_TRUE(game.Object(kPanel).ActiveSelf());
    EXPECT_EQ(Shown(game, "TimePlayed"), "1h 2m 5s");
    EXPECT_EQ(Shown(game, "MoneyEarned"), "1.50 M");
    EXPECT_EQ(Shown(game, "TargetsDestroyed"), "67");
    EXPECT_EQ(Shown(game, "Hits"), "12345");
    EXPECT_EQ(Shown(game, "AdvertisementsWatched"), "4");
    EXPECT_EQ(Shown(game, "BestIncome"), "1.20 K/s");
    EXPECT_EQ(Shown(game, "DaysSinceFirstStart"), "3");

    // Open, it follows the counts once a second, in the culture's texts.
    statistics.Hits += 5;
    Engine::Culture::SetCurrent("de_DE");
    // This is just over the panel's refresh interval of a second. The time played moves from 5 s
    // to 6 s for the same reason.
    game.RunFor(1.1);
    EXPECT_EQ(Shown(game, "Hits"), "12350");
    EXPECT_EQ(Shown(game, "MoneyEarned"), "1,50 M");
    EXPECT_EQ(Shown(game, "BestIncome"), "1,20 K/s");
    EXPECT_EQ(Shown(game, "TimePlayed"), "1h 2m 6s");

    // The back key closes it and leaves the settings open beneath; again, and the settings close.
    Back(game);
    EXPECT_FALSE(game.Object(kPanel).ActiveSelf());
    EXPECT_TRUE(game.Object("Canvas/SettingPanel").ActiveSelf());
    // The second press must reach the settings, which shows that the first one was used up by the
    // statistics panel alone.
    Back(game);
    EXPECT_FALSE(game.Object("Canvas/SettingPanel").ActiveSelf());

    play.Tap("Canvas/SettingsButton");
    play.Tap("Canvas/SettingPanel/StatisticsButton");
    ASSERT_TRUE(game.Object(kPanel).ActiveSelf());
    play.Tap(std::string(kRows) + "CloseButton");
    EXPECT_FALSE(game.Object(kPanel).ActiveSelf());
    EXPECT_TRUE(game.Object("Canvas/SettingPanel").ActiveSelf());
}

TEST_F(StatisticsScenario, TheyComeBackFromTheSideFileAfterARestartInTheProcessAndANewStart) {
    const Engine::DateTime firstStart = Engine::Clock::Now();
    std::int64_t hits = 0;
    {
        GameRun game;
        PanelPlay play(game);
        FiringTank(game, play);
        game.RunFor(5);
        // This is a copy, because the restart sets the shared counters back and a reference would
        // change with them.
        const PlayStatistics before = Counted();
        ASSERT_GT(before.Hits, 0);
        EXPECT_EQ(before.FirstStart, firstStart) << "a first start is the first start";

        // The restart's pause saves them; the new game reads them back from the side file.
        Engine::RestartGame(game.scene, game.content, {}, device.SaveFile().string());
        // No frame of the new game has run yet, so the zero shows that the old counts were dropped
        // and that those read next come from the file.
        EXPECT_EQ(Counted().Hits, 0) << "set back with the game";
        game.RunFrame();
        EXPECT_EQ(Counted().Hits, before.Hits);
        EXPECT_EQ(Counted().TargetsDestroyed, before.TargetsDestroyed);
        EXPECT_EQ(Counted().MoneyEarned.Money, before.MoneyEarned.Money);
        EXPECT_EQ(Counted().MoneyEarned.Tier, before.MoneyEarned.Tier);
        EXPECT_EQ(Counted().BestIncomePerSecond.Money, before.BestIncomePerSecond.Money);
        // The new game's first frame is already counted, hence a tolerance of one and a half
        // frames.
        EXPECT_NEAR(Counted().SecondsPlayed, before.SecondsPlayed, 1.5 * Scenario::kFrame) << "and a frame";
        EXPECT_EQ(Counted().FirstStart, firstStart);
        const std::optional<Engine::SideFile::Fields> kept = SideFields().Object("statistics");
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->Number("hits"), static_cast<double>(before.Hits));
        EXPECT_EQ(kept->Text("firstStart"), "2026-12-22T10:00:00");
        game.scene.SendApplicationPause(true);
        // The hits are read again after the second pause, so the figure is the one just saved.
        hits = Counted().Hits;
    }

    // A day later, a new process on the same folder.
    Engine::Clock::Advance(86400);
    GameRun next;
    next.RunFrame();
    EXPECT_EQ(Counted().Hits, hits);
    EXPECT_EQ(Counted().FirstStart, firstStart);
    EXPECT_EQ(Counted().DaysSinceFirstStart(Engine::Clock::Now()), 1);
}

TEST_F(StatisticsScenario, ABrokenOrMissingStatisticsFieldReadsAsNothingCountedAndLosesNothingElse) {
    struct Case {
        const char* statistics;
        std::int64_t targets;  // what is read of the targets destroyed
    };
    // The damage differs in extent: one field of the wrong type among good ones, a section that is
    // a list and not an object, and no section at all. In the first case the 5 must survive beside
    // the unreadable hits.
    const Case cases[] = {
        {R"("statistics": {"hits": "many", "targetsDestroyed": 5, "firstStart": "2026-12-01T09:00:00"})", 5},
        {R"("statistics": [5])", 0},
        {R"("other": 1)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statistics);
        {
            GameRun played;
            played.RunFor(3);
            // The save file stays from one case to the next, so this money adds up, but three
            // times 5 still lies within tier 2.
            MoneyManager::instance->Add(5, 2);
            played.scene.SendApplicationPause(true);
        }
        const std::string save = EngineTest::ReadWholeFile(device.SaveFile());
        // The case's text is set into an otherwise valid file, whose notation field must come
        // through unharmed.
        std::ofstream(SideFile(), std::ios::binary)
            << R"({"version": 1, "notation": "letters", )" << c.statistics << "}";

        EngineTest::WarningCapture log;
        GameRun game;
        game.RunFor(3);
        EXPECT_EQ(MoneyManager::data->MoneyTier, 2) << "the save's wallet";
        EXPECT_EQ(EngineTest::ReadWholeFile(device.SaveFile()), save);
        EXPECT_EQ(Counted().Hits, 0);
        EXPECT_EQ(Counted().TargetsDestroyed, c.targets);
        // A missing section is normal and must give no warning. The other two must give exactly
        // one each.
        const bool missing = std::string(c.statistics).find("statistics") == std::string::npos;
        ASSERT_EQ(log.warnings.size(), missing ? 0u : 1u);
        if (!missing) {
            EXPECT_NE(log.warnings[0].find("statistics could not all be read"), std::string::npos) << log.warnings[0];
        }

        game.scene.SendApplicationPause(true);
        const Engine::SideFile::Fields written = SideFields();
        EXPECT_EQ(written.Text("notation"), "letters");
        ASSERT_TRUE(written.Object("statistics"));
        // The next save writes a proper number in place of what could not be read.
        EXPECT_EQ(written.Object("statistics")->Number("hits"), 0);
        EXPECT_EQ(written.Object("statistics")->Number("targetsDestroyed"), static_cast<double>(c.targets));
        // The backup goes as well, so the next case does not start from the counts of this one.
        std::filesystem::remove(SideFile());
        std::filesystem::remove(SideFile().string() + ".bak");
    }
}

TEST_F(StatisticsScenario, AClockSetBackMakesNoFigureNegative) {
    {
        GameRun played;
        played.RunFor(5);
        played.scene.SendApplicationPause(true);
    }
    // The game has ended, but its counters are still in place. This is the lowest figure the next
    // game may show.
    const double played = Counted().SecondsPlayed;
    ASSERT_GT(played, 4.9);

    // Five days back: the first start now lies ahead of the clock, and the save's date too.
    Engine::Clock::Advance(-5 * 86400.0);
    GameRun game;
    PanelPlay play(game);
    play.Loaded();
    const double earned = Value(Counted().MoneyEarned);
    // The frame lasts minus one second. Added as it is, it would take a second off the time
    // played.
    game.RunFrameOf(-1.0f);
    EXPECT_GE(Counted().SecondsPlayed, played) << "a step back in time covers nothing";
    // The first start lies five days ahead of the clock, and the count must stop at 0 instead of
    // going to -5.
    EXPECT_EQ(Counted().DaysSinceFirstStart(Engine::Clock::Now()), 0);
    play.Tap("Canvas/SettingsButton");
    play.Tap("Canvas/SettingPanel/StatisticsButton");
    EXPECT_EQ(Shown(game, "DaysSinceFirstStart"), "0");
    EXPECT_EQ(Shown(game, "TimePlayed").find('-'), std::string::npos) << Shown(game, "TimePlayed");
    EXPECT_EQ(Value(Counted().MoneyEarned), earned) << "no offline payment for time that ran backwards";

    // The clock comes right again: the days count from the first start as it was.
    Engine::Clock::Advance(7 * 86400.0);
    // The panel is still open, and this gives it time for its refresh once a second.
    game.RunFor(1.1);
    EXPECT_EQ(Shown(game, "DaysSinceFirstStart"), "2");
}

}  // namespace
