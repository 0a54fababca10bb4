// A hangar's milestones in the running game, each played with taps: built, a tank bought, a new
// target type, a new hangar level. Each gets its own floating text, a burst of particles and a
// sound, all of which go by themselves and leave the buttons beneath pressable; the progress a save
// brings back is not celebrated again, two reached together stand one above the other, and what
// comes while the offline panel is open waits for it.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "hangars/HangarContainer.h"
#include "persistence/HangarData.h"
#include "persistence/HangarProgress.h"
#include "platform/Particles.h"
#include "platform/ui/Label.h"
#include "presentation/FloatingText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;

const std::string kHangar = "HangarSpawnPoint/Hangar/";

class Milestone : public ::testing::Test {
protected:
    Milestone() : sounds(Engine::AudioSystem::UseSilentOutput()) { Start(); }
    void Start() {
        play.reset();
        game.emplace();
        play.emplace(*game);
        play->Loaded();
        game->RunFor(0.5);
    }
    /// The floating texts shown now that are not a hit's payment.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (auto* text : game->scene.Root().GetComponentsInChildren<Tarnbolt::FloatingText>())
            if (text->Text && text->Text->Text().rfind("$", 0) != 0) texts.push_back(text->Text->Text());
        return texts;
    }
    int Bursts() {
        int count = 0;
        for (auto* system : game->scene.Root().GetComponentsInChildren<Engine::ParticleSystem>())
            count += system->Owner().Name() == "MilestoneBurst" && system->ParticleCount() > 0;
        return count;
    }
    /// Runs `action`, then up to a second for its celebration: its text, a burst, the sound.
    void ExpectCelebration(const std::function<void()>& action, const std::string& text) {
        SCOPED_TRACE(text);
        sounds.Clear();
        action();
        ASSERT_TRUE(game->RunUntil(
            [&] {
                auto shown = Texts();
                return std::find(shown.begin(), shown.end(), text) != shown.end();
            },
            game->scene.Time() + 1))
            << "texts: " << ::testing::PrintToString(Texts());
        EXPECT_GE(Bursts(), 1);
        const auto played = sounds.PlayedClips();
        EXPECT_NE(std::find(played.begin(), played.end(), "MoneyReward"), played.end());
    }

    Device device;
    Engine::SilentAudioOutput& sounds;
    std::optional<GameRun> game;
    std::optional<PanelPlay> play;
};

TEST_F(Milestone, EachMilestoneOfAHangarIsCelebratedOnceAndGoesByItself) {
    ExpectCelebration(
        [&] {
            play->Tap(kHangar + "BuyHangarButton");
            ASSERT_TRUE(game->RunUntil([&] { return play->Hangar(0).HangarData->IsBuilt; }, 60));
        },
        "Hangar 1 built!");
    ExpectCelebration(
        [&] {
            play->Tap(kHangar + "PreviewTankButton");
            play->Tap(kHangar + "Preview/Panel/BuyTankButton");
        },
        "New tank!");
    // Play goes on beneath the text and the burst: the hangar's own buttons take their taps.
    play->Tap(kHangar + "ShowTargetsButton");
    ASSERT_TRUE(game->Object("ShopCanvas/TargetShop/Panel").ActiveInHierarchy());
    ExpectCelebration([&] { play->Tap("ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot/BuyButton"); },
                      "New target: Straw Dummy");
    play->Tap("ShopCanvas/TargetShop/Panel/Window/CloseButton");
    ExpectCelebration(
        [&] {
            play->Hangar(0).HangarData->AmountDestroyedTargets = 300;
            play->Tap(kHangar + "HangarInfoButton");
            play->Tap("UpgradeCanvas/HangarInfoPanel/Window/UpgrateXpLevelButton");
            play->Tap("UpgradeCanvas/HangarInfoPanel/Window/CloseButton");
        },
        "Hangar level 1!");

    game->RunFor(4);
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(Bursts(), 0);
    game->RunFor(4);
    EXPECT_TRUE(Texts().empty()) << "each was celebrated once";
}

TEST_F(Milestone, AHangarTheRowGainedIsCelebratedWhenBuilt) {
    play->BuildWithTank(0);
    game->RunFor(4);
    PanelPlay::Earn(1, 5);
    ExpectCelebration(
        [&] {
            Tarnbolt::HangarContainer& second = play->Hangar(1);
            second.BuyHangarButton->Click();
            ASSERT_TRUE(game->RunUntil([&] { return second.HangarData->IsBuilt; }, game->scene.Time() + 600));
        },
        "Hangar 2 built!");
}

TEST_F(Milestone, TwoMilestonesReachedTogetherStandOneAboveTheOtherInsteadOfOverEachOther) {
    play->BuildWithTank(0);
    game->RunFor(4);
    ASSERT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    Tarnbolt::HangarData& record = *play->Hangar(0).HangarData;
    auto owned = std::make_shared<Tarnbolt::TargetData>();
    owned->NameTarget = "Straw Dummy";
    owned->IsBought = true;
    record.targetsData.push_back(owned);
    record.Level += 1;
    Tarnbolt::HangarProgress::Changed.Raise();
    game->RunFor(0.1);
    std::map<std::string, float> heights;
    for (auto* text : game->scene.Root().GetComponentsInChildren<Tarnbolt::FloatingText>())
        if (text->Text) heights[text->Text->Text()] = text->Owner().Position().y;
    ASSERT_EQ(heights.count("New target: Straw Dummy"), 1u) << ::testing::PrintToString(Texts());
    ASSERT_EQ(heights.count("Hangar level 1!"), 1u) << ::testing::PrintToString(Texts());
    EXPECT_GE(std::abs(heights["Hangar level 1!"] - heights["New target: Straw Dummy"]), 0.9f);
}

TEST_F(Milestone, TheProgressASaveBringsBackIsNotCelebratedAgain) {
    play->BuildWithTank(0);
    game->RunFor(4);
    ASSERT_TRUE(Texts().empty());
    game->scene.SendApplicationPause(true);

    Start();
    game->RunFor(2);
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(Milestone, AHangarBuiltWhileTheOfflinePanelIsOpenIsCelebratedOnceItCloses) {
    // The offline panel greets a return (shown here as a return shows it) while the first hangar's
    // 5 s of building run out.
    play->Tap(kHangar + "BuyHangarButton");
    Engine::GameObject& panel = game->Object("OfflineCanvas/OfflinePanel");
    panel.SetActive(true);
    ASSERT_TRUE(game->RunUntil([&] { return play->Hangar(0).HangarData->IsBuilt; }, game->scene.Time() + 10));
    game->RunFor(1);
    EXPECT_TRUE(Texts().empty()) << "not under the offline panel: " << ::testing::PrintToString(Texts());
    EXPECT_EQ(Bursts(), 0);

    ExpectCelebration([&] { play->Tap("OfflineCanvas/OfflinePanel/Window/GetMoneyButton"); }, "Hangar 1 built!");
    EXPECT_FALSE(panel.ActiveInHierarchy());
}

}  // namespace
