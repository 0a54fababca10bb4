// The pace of a newcomer's first minutes, played by the patient bot without advertisements from a
// fresh start in the real game with the shipped content: the second hangar within three minutes and
// its tank within five.
#include "scenarios/GameRun.h"

#include "app/bots/BotPlayer.h"
#include "app/bots/BotSettings.h"
#include "economy/MoneySuffixes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/clock/CultureControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using Scenario::GameRun;

class BotPacing : public ::testing::Test {
protected:
    BotPacing() : sounds(Engine::AudioSystem::UseSilentOutput()) { Engine::Culture::SetCurrent("en_US"); }
    ~BotPacing() override { Engine::Culture::UseEnvironment(); }

    Engine::SilentAudioOutput& sounds;
    Scenario::Device device;
};

TEST_F(BotPacing, ThePatientBotWithoutAdvertisementsBuysTheSecondHangarWithinThreeMinutesAndItsTankWithinFive) {
    GameRun game;
    Bots::BotSettings settings = *Bots::BotNamed("patient");
    settings.watchesAds = false;
    settings.playSeconds = 0;  // no leave in these minutes
    Bots::BotPlayer bot(game.scene, settings, Tarnbolt::DefaultMoneySuffixes());
    std::map<std::string, double> boughtAt;  // game seconds of the first purchase of each kind
    bot.onPurchase = [&](const Bots::Purchase& purchase) { boughtAt.emplace(purchase.what, game.scene.Time()); };

    const long frames = std::lround(360.0 * Scenario::kFramesPerSecond);
    for (long i = 0; i < frames; ++i) {
        bot.BeforeFrame(static_cast<double>(game.scene.FrameCount()) / Scenario::kFramesPerSecond);
        game.RunFrame();
    }

    ASSERT_TRUE(boughtAt.contains("hangar 2")) << "no second hangar in six minutes";
    EXPECT_LE(boughtAt["hangar 2"], 180.0);
    ASSERT_TRUE(boughtAt.contains("tank 2")) << "no tank in the second hangar in six minutes";
    EXPECT_LE(boughtAt["tank 2"], 300.0);
    EXPECT_LT(boughtAt["hangar 2"], boughtAt["tank 2"]);
}

}  // namespace
