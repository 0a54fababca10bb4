// The bots in the real game, through the screen only: what each buys from a fresh start, how fast
// the patient one taps, that the idle one never presses, and a leave that brings offline earnings.
#include "scenarios/GameRun.h"

#include "ads/ADManager.h"
#include "app/bots/BotPlayer.h"
#include "app/bots/BotSettings.h"
#include "combat/TankControl.h"
#include "economy/MoneyManager.h"
#include "economy/MoneySuffixes.h"
#include "engine/ads/AdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/clock/ClockControl.h"
#include "engine/clock/CultureControl.h"
#include "engine/input/InputState.h"
#include "game/GameManager.h"
#include "hangars/HangarManager.h"
#include "persistence/HangarData.h"
#include "platform/UI.h"
#include "presentation/MoveCamera.h"
#include "supply/TargetDriverSetting.h"
#include "supply/TargetManager.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;

class BotScenario : public ::testing::Test {
protected:
    BotScenario() : sounds(Engine::AudioSystem::UseSilentOutput()) { Engine::Culture::SetCurrent("en_US"); }
    ~BotScenario() override { Engine::Culture::UseEnvironment(); }

    /// Plays `seconds` of game time with the bot before every frame; counts the fingers that go down.
    void Play(GameRun& game, Bots::BotPlayer& bot, double seconds) {
        const long frames = std::lround(seconds * Scenario::kFramesPerSecond);
        for (long i = 0; i < frames; ++i) {
            bot.BeforeFrame(static_cast<double>(game.scene.FrameCount()) / Scenario::kFramesPerSecond);
            game.RunFrame();
            for (const Engine::Touch& touch : Engine::InputState::Instance().Touches())
                if (touch.Phase == Engine::TouchPhase::Began) fingerDowns.push_back(game.scene.Time());
        }
    }

    static const Tarnbolt::HangarData& Hangar(GameRun& game, std::size_t index) {
        auto& row = *game.Object("HangarManager").GetComponent<Tarnbolt::HangarManager>();
        return *row.HangarData.at(index);
    }

    Engine::SilentAudioOutput& sounds;
    Device device;
    std::vector<double> fingerDowns;  // game times
    std::vector<std::string> bought;
};

Bots::BotSettings Named(const std::string& name) {
    Bots::BotSettings settings = *Bots::BotNamed(name);
    settings.playSeconds = 0;  // no leaves unless a test asks for them
    return settings;
}

TEST_F(BotScenario, ThePatientBotBuysAHangarItsFreeTargetTypeAndATankThenEarnsFromPresses) {
    GameRun game;
    Bots::BotPlayer bot(game.scene, Named("patient"), Tarnbolt::DefaultMoneySuffixes());
    bot.onPurchase = [this](const Bots::Purchase& purchase) { bought.push_back(purchase.what); };
    Play(game, bot, 30);

    ASSERT_GE(bought.size(), 3u);
    EXPECT_EQ(bought[0], "hangar 1");
    EXPECT_EQ(bought[1], "target Straw Dummy 1");
    EXPECT_EQ(bought[2], "tank 1");
    const Tarnbolt::HangarData& first = Hangar(game, 0);
    ASSERT_TRUE(first.TankData && first.TankData->IsBought);
    ASSERT_EQ(first.targetsData.size(), 1u);

    const int destroyedBefore = first.AmountDestroyedTargets;
    Play(game, bot, 60);
    EXPECT_GT(first.AmountDestroyedTargets, destroyedBefore) << "a new tank fires only when pressed";
}

TEST_F(BotScenario, ThePatientBotNeverTapsMoreThanThreeTimesInAnySecond) {
    GameRun game;
    Bots::BotPlayer bot(game.scene, Named("patient"), Tarnbolt::DefaultMoneySuffixes());
    Play(game, bot, 120);

    ASSERT_GT(fingerDowns.size(), 40u) << "two minutes of purchases and presses";
    std::deque<double> lastSecond;
    std::size_t most = 0;
    for (double time : fingerDowns) {
        lastSecond.push_back(time);
        while (time - lastSecond.front() >= 1.0 - 1e-9) lastSecond.pop_front();
        most = std::max(most, lastSecond.size());
    }
    EXPECT_LE(most, 3u);
}

TEST_F(BotScenario, TheIdleBotBuysButNeverPressesSoANewTankNeverFires) {
    GameRun game;
    Bots::BotPlayer bot(game.scene, Named("idle"), Tarnbolt::DefaultMoneySuffixes());
    bot.onPurchase = [this](const Bots::Purchase& purchase) { bought.push_back(purchase.what); };
    Play(game, bot, 90);

    ASSERT_GE(bought.size(), 3u);
    EXPECT_EQ(bought[2], "tank 1");
    const Tarnbolt::HangarData& first = Hangar(game, 0);
    EXPECT_EQ(first.AmountDestroyedTargets, 0);
    EXPECT_EQ(first.TankData->UpgrateData->ReloadGunLevel, 0) << "nothing earned, nothing to upgrade with";
}

TEST_F(BotScenario, ALeaveMovesTheClockOnAndTheReturnTakesTheOfflineEarnings) {
    GameRun game;
    Bots::BotSettings settings = Named("idle");
    settings.playSeconds = 30;
    settings.awaySeconds = 2 * 3600;
    Bots::BotPlayer bot(game.scene, settings, Tarnbolt::DefaultMoneySuffixes());
    std::vector<double> returns;
    bot.onReturn = [&returns](double away) { returns.push_back(away); };
    Play(game, bot, 29);
    float walletBefore = 0;
    Engine::DateTime clockBefore;
    for (int frame = 0; frame < 2 * Scenario::kFramesPerSecond && returns.empty(); ++frame) {
        walletBefore = Tarnbolt::MoneyManager::data->Money;
        clockBefore = Engine::Clock::Now();
        ASSERT_EQ(Tarnbolt::MoneyManager::data->MoneyTier, 0);
        Play(game, bot, 1.0 / Scenario::kFramesPerSecond);
    }
    ASSERT_EQ(returns, std::vector<double>{2.0 * 3600});
    EXPECT_EQ(bot.AwaySeconds(), 2 * 3600);
    const double clockMoved =
        static_cast<double>(Engine::Clock::Now().MicrosecondsSince1970() - clockBefore.MicrosecondsSince1970()) / 1e6;
    EXPECT_NEAR(clockMoved, 2 * 3600, 0.1) << "and one frame";
    const auto& panel = game.Object("OfflineCanvas/OfflinePanel");
    ASSERT_TRUE(panel.ActiveInHierarchy()) << "the game welcomes the player back";

    // The bot takes the money at its next look, and buys nothing in the frame it does.
    for (int frame = 0; frame < Scenario::kFramesPerSecond && panel.ActiveInHierarchy(); ++frame)
        Play(game, bot, 1.0 / Scenario::kFramesPerSecond);
    ASSERT_FALSE(panel.ActiveInHierarchy()) << "the bot took the money";
    // Two hours away at a highest money of 1 K: 7200 × 0.5 ÷ 1000 × 1 K = 3.6 K.
    const double wallet =
        Tarnbolt::MoneyManager::data->Money * std::pow(1000.0, Tarnbolt::MoneyManager::data->MoneyTier);
    EXPECT_NEAR(wallet, walletBefore + 3600, 10);
}

TEST_F(BotScenario, AWatchingBotRecordsEachAdvertisementWithWhatItAskedForAndHowLongItWasShown) {
    GameRun game;
    const float shownFor = game.Object("AdNetwork").GetComponent<Engine::AdNetwork>()->rewardedSeconds;
    Bots::BotSettings settings = Named("patient");
    settings.watchesAds = true;
    settings.playSeconds = 150;
    settings.awaySeconds = 3600;
    Bots::BotPlayer bot(game.scene, settings, Tarnbolt::DefaultMoneySuffixes());
    std::vector<Bots::Advertisement> watched;
    bot.onAdvertisement = [&watched](const Bots::Advertisement& ad) { watched.push_back(ad); };
    Play(game, bot, 170);

    std::set<std::string> reasons;
    for (const Bots::Advertisement& ad : watched) {
        reasons.insert(ad.reason);
        // From the look that first saw it to the look that saw it gone: up to a look late at each end.
        EXPECT_GE(ad.seconds, shownFor - 0.4) << ad.reason;
        EXPECT_LE(ad.seconds, shownFor + 1.0) << ad.reason;
    }
    for (const char* asked : {"boost X2MoneyButton", "boost TargetDriverButton", "offline reward"})
        EXPECT_TRUE(reasons.count(asked)) << asked;
    EXPECT_FALSE(reasons.count("plain")) << "no plain advertisement comes in the first minutes";
}

// The shoot boost lasts a while: a watching bot spends it on its newest tank, which earns the most,
// and asks for the next one only once it is over.
TEST_F(BotScenario, AWatchingBotBoostsItsNewestTankAndAsksAgainOnlyOnceTheBoostIsOver) {
    GameRun game;
    Tarnbolt::TankManager& tanks = *Tarnbolt::GameManager::Instance->TankManager;
    tanks.BoostTime = 60;
    Bots::BotSettings settings = Named("patient");
    settings.watchesAds = true;
    settings.shootBoostSeconds = tanks.BoostTime;
    Bots::BotPlayer bot(game.scene, settings, Tarnbolt::DefaultMoneySuffixes());
    struct Boost {
        std::string reason;
        double endedAt;
        bool newestTankBoosted;
        std::string newest;
    };
    std::vector<Boost> boosts;
    bot.onAdvertisement = [&](const Bots::Advertisement& ad) {
        if (!ad.reason.starts_with("shoot boost")) return;
        const auto& controls = tanks.TankControls;
        const bool boosted = !controls.empty() && controls.back() && controls.back()->isShootBoost;
        boosts.push_back({ad.reason, game.scene.Time(), boosted, "shoot boost " + std::to_string(controls.size())});
    };
    Play(game, bot, 300);

    ASSERT_GE(boosts.size(), 3u);
    std::set<std::string> boosted;
    for (std::size_t i = 0; i < boosts.size(); ++i) {
        SCOPED_TRACE(boosts[i].reason);
        EXPECT_EQ(boosts[i].reason, boosts[i].newest) << "the newest tank";
        EXPECT_TRUE(boosts[i].newestTankBoosted);
        if (i > 0) {
            EXPECT_GE(boosts[i].endedAt - boosts[i - 1].endedAt, tanks.BoostTime) << "asked again too soon";
        }
        boosted.insert(boosts[i].reason);
    }
    EXPECT_GE(boosted.size(), 2u) << "a newer tank takes the boosts over";
}

// An upgrade at its limit refuses the tap and is not tried again; a tap that an advertisement came
// over may never have landed, so that upgrade is tried again.
TEST_F(BotScenario, AnUpgradeWhoseTapChangedNothingIsTriedAgainOnlyIfAnAdvertisementCameOverIt) {
    struct Case {
        bool advertisementComesOver;
        bool triedAgain;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.advertisementComesOver ? "an advertisement over the tap" : "nothing over the tap");
        Scenario::Device ownFolder;  // purchases save: each case starts a new game in a folder of its own
        GameRun game;
        Bots::BotPlayer bot(game.scene, Named("patient"), Tarnbolt::DefaultMoneySuffixes());
        Play(game, bot, 30);  // a hangar with a tank: upgrades are of use
        auto& truck = *Tarnbolt::GameManager::Instance->TargetManager->targetDriverData;
        truck.DealySpawn = 0;  // at its limit: a tap on its upgrade changes nothing
        Tarnbolt::MoneyManager::data->Money = 1;
        Tarnbolt::MoneyManager::data->MoneyTier = 4;  // rich enough for every truck upgrade for a while
        std::vector<double> taps;
        game.Object("ScreenButtons/TargetDriverPanel/Window/DelayRow/UpgrateDealySpawnButton")
            .GetComponent<Engine::Button>()
            ->OnClick()
            .AddListener([&taps, &game, &c] {
                taps.push_back(game.scene.Time());
                if (c.advertisementComesOver && taps.size() == 1)
                    Tarnbolt::ADManager::ShowRewardedVideo();  // over the panel at once
            });
        Play(game, bot, 300);

        ASSERT_GE(taps.size(), 1u) << "the upgrade was tried";
        EXPECT_EQ(taps.size() > 1, c.triedAgain) << taps.size() << " taps";
    }
}

// The captions show a mantissa with two decimals, so a wallet can read the same as a price and
// still be short of it: that refusal must not end the upgrade.
TEST_F(BotScenario, AnUpgradeRefusedWhileTheWalletReadTheSameAsItsPriceIsBoughtOnceTheWalletHasMore) {
    GameRun game;
    Bots::BotPlayer builder(game.scene, Named("patient"), Tarnbolt::DefaultMoneySuffixes());
    Play(game, builder, 30);  // a hangar with a tank: upgrades are of use
    ASSERT_TRUE(Hangar(game, 0).TankData && Hangar(game, 0).TankData->IsBought);
    Hangar(game, 0).TankData->UpgrateData->MoneyAdd = 0;  // the wallet moves only by what the test does
    auto& truck = *Tarnbolt::GameManager::Instance->TargetManager->targetDriverData;
    truck.SpeedPrice = 50.004f;  // reads "50.00"
    truck.SpeedPriceTier = 0;
    for (float* price : {&truck.AmountTargetsPrice, &truck.UnloadTimeTargetsPrice, &truck.DealySpawnPrice}) *price = 1;
    truck.AmountTargetsPriceTier = truck.UnloadTimeTargetsPriceTier = truck.DealySpawnPriceTier = 5;
    auto& wallet = *Tarnbolt::MoneyManager::data;
    wallet.Money = 50.001f;  // reads "50.00" too, and is short
    wallet.MoneyTier = 0;
    const float speed = truck.Speed;
    std::vector<double> taps;
    game.Object("ScreenButtons/TargetDriverPanel/Window/SpeedRow/UpgrateSpeedButton")
        .GetComponent<Engine::Button>()
        ->OnClick()
        .AddListener([&taps, &game] { taps.push_back(game.scene.Time()); });

    Bots::BotPlayer bot(game.scene, Named("patient"), Tarnbolt::DefaultMoneySuffixes());  // has seen no panel
    Play(game, bot, 30);
    ASSERT_GE(taps.size(), 1u) << "tapped";
    ASSERT_EQ(truck.Speed, speed) << "and refused";
    wallet.Money = 60;
    Play(game, bot, 30);

    EXPECT_GT(truck.Speed, speed) << "tried again and bought";
}

// A close that does not land (an advertisement comes over it) leaves the panel open, and with it the
// view that cannot be panned: the bot closes it again once it sees it still open.
TEST_F(BotScenario, APanelStillOpenAfterTheBotClosedItIsClosedAgain) {
    GameRun game;
    Bots::BotPlayer bot(game.scene, Named("patient"), Tarnbolt::DefaultMoneySuffixes());
    Engine::GameObject& panel = game.Object("ScreenButtons/TargetDriverPanel");
    Play(game, bot, 1);  // the game's own listeners first
    int closes = 0;
    game.Object("ScreenButtons/TargetDriverPanel/Window/CloseButton")
        .GetComponent<Engine::Button>()
        ->OnClick()
        .AddListener([&closes, &panel] {
            if (++closes > 1) return;
            panel.GetComponent<Tarnbolt::TargetDriverSetting>()->OpenHangarInfoPanel(true);  // as if never closed
            Tarnbolt::MoneyManager::data->Money = 0;  // and nothing the bot could buy would open it again
        });
    Play(game, bot, 60);

    ASSERT_GE(closes, 1) << "the bot looked at the truck's upgrades";
    EXPECT_GE(closes, 2) << "and closed the panel again";
    EXPECT_FALSE(panel.ActiveInHierarchy());
    EXPECT_TRUE(Tarnbolt::MoveCamera::IsActiveCamera()) << "the view can be panned";
}

}  // namespace
