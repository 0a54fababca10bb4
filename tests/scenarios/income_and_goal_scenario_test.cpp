// What the main screen tells a player of their progress, in the running game: the money earned per
// second under the wallet (a moving window of whole seconds, refreshed once a second, money going out
// and the offline payment left out, higher after an upgrade), and the next goal's line once the
// guide is over (the cheapest purchase that raises income and can be paid now; otherwise the next
// one, with the time the income takes to pay it). Both are read as a player would: their texts and
// where they lie on the screen, never over anything that can be pressed.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "economy/IncomeRate.h"
#include "economy/MoneyManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/clock/ClockControl.h"
#include "engine/ui/UILayout.h"
#include "game/NewcomerGuide.h"
#include "hangars/HangarContainer.h"
#include "platform/Camera.h"
#include "platform/UI.h"
#include "tanks/PreviewTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;

constexpr const char* kRate = "Canvas/Wallet/Income/Rate";
constexpr const char* kGoal = "Canvas/NextGoal/Panel";
constexpr const char* kGoalText = "Canvas/NextGoal/Panel/Text";

double Value(float money, int tier) { return money * std::pow(1000.0, tier); }

class ProgressShown : public ::testing::Test {
protected:
    ProgressShown() {
        Engine::AudioSystem::UseSilentOutput();
        play.Loaded();
    }
    std::string Text(const std::string& path) { return game.Object(path).GetComponent<Engine::Label>()->Text(); }
    bool Shown(const std::string& path) { return game.Object(path).ActiveInHierarchy(); }
    Tarnbolt::IncomeRate& Rate() { return *game.Object("Canvas/Wallet/Income").GetComponent<Tarnbolt::IncomeRate>(); }
    double RateValue() { return Value(Rate().PerSecond().Money, Rate().PerSecond().Tier); }
    /// An empty wallet, so that every rise is a whole number of units.
    static void EmptyWallet() {
        PanelPlay::Wallet().Money = 0;
        PanelPlay::Wallet().MoneyTier = 0;
        Tarnbolt::MoneyManager::UpdateUI.Raise();
    }
    /// `perStep` at `tier` added `steps` times a second, evenly, for `seconds`.
    void EarnSteadily(float perStep, int tier, int steps, double seconds) {
        for (long i = 0; i < static_cast<long>(seconds * steps); ++i) {
            PanelPlay::Earn(perStep, tier);
            game.RunFor(1.0 / steps);
        }
    }
    /// The first hangar built with its tank firing by itself (its first reload upgrade) at the free
    /// target type, the guide over, and the income measured.
    void TankFiringByItself() {
        play.BuildWithTank(0);
        play.Tap("HangarSpawnPoint/Hangar/ShowTargetsButton");
        play.Tap("ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot/BuyButton");
        play.Tap("ShopCanvas/TargetShop/Panel/Window/CloseButton");
        PanelPlay::Earn(10, 1);
        play.Tap("HangarSpawnPoint/Hangar/UpgrateTankButton");
        play.Tap("UpgradeCanvas/TankSettingPanel/Window/ReloadRow/ReloadGunUpgrateButton");
        play.Tap("UpgradeCanvas/TankSettingPanel/Window/CloseButton");
        ASSERT_TRUE(game.RunUntil([&] { return Guide().IsOver(); }, game.scene.Time() + 10));
        ASSERT_TRUE(game.RunUntil([&] { return RateValue() > 0; }, game.scene.Time() + 60)) << "the truck came";
    }
    Tarnbolt::NewcomerGuide& Guide() { return *game.Object("NewcomerGuide").GetComponent<Tarnbolt::NewcomerGuide>(); }

    Device device;
    GameRun game;
    PanelPlay play{game};
};

struct SteadyIncome {
    const char* name;
    float perStep;
    int tier;
    int stepsPerSecond;
    const char* shown;
};

class SteadyRate : public ProgressShown, public ::testing::WithParamInterface<SteadyIncome> {};

TEST_P(SteadyRate, ReadsAsTieredMoneyPerSecond) {
    const SteadyIncome& c = GetParam();
    EmptyWallet();
    EarnSteadily(c.perStep, c.tier, c.stepsPerSecond, 7);
    EXPECT_EQ(Text(kRate), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Amounts, SteadyRate,
                         ::testing::Values(SteadyIncome{"Units", 25, 0, 4, "100/s"},
                                           SteadyIncome{"AcrossTiers", 500, 1, 2, "1 M/s"},
                                           SteadyIncome{"Fraction", 0.5f, 0, 1, "0.50/s"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ProgressShown, TheRateChangesOnlyAtWholeSecondsAndLeavesOutSpendingAndTheOfflinePayment) {
    EmptyWallet();
    std::vector<std::pair<double, std::string>> changes;
    std::string last = Text(kRate);
    for (int i = 0; i < 4 * 6; ++i) {
        PanelPlay::Earn(25, 0);
        for (int frame = 0; frame < 15; ++frame) {
            game.RunFrame();
            if (Text(kRate) != last) changes.emplace_back(game.scene.Time(), last = Text(kRate));
        }
    }
    ASSERT_FALSE(changes.empty());
    for (const auto& [time, text] : changes) EXPECT_NEAR(time, std::round(time), 1e-6) << text << " at " << time;
    EXPECT_EQ(last, "100/s");

    // A purchase takes money out while the income goes on: the rate stays.
    Tarnbolt::MoneyManager::instance->Sub(500, 0);
    EarnSteadily(25, 0, 4, 6);
    EXPECT_EQ(Text(kRate), "100/s");

    // Two hours away, then the offline money taken: a payment for the time away, not income.
    game.scene.SendApplicationPause(true);
    Engine::Clock::Advance(7200);
    game.scene.SendApplicationPause(false);
    game.RunFor(0.5);
    ASSERT_TRUE(Shown("OfflineCanvas/OfflinePanel"));
    const double before = Value(PanelPlay::Wallet().Money, PanelPlay::Wallet().MoneyTier);
    play.Tap("OfflineCanvas/OfflinePanel/Window/GetMoneyButton");
    ASSERT_GT(Value(PanelPlay::Wallet().Money, PanelPlay::Wallet().MoneyTier), before) << "paid";
    game.RunFor(6);
    EXPECT_EQ(Text(kRate), "0/s");
}

TEST_F(ProgressShown, TheRateRisesAfterAMoneyUpgrade) {
    TankFiringByItself();
    game.RunFor(8);
    const double before = RateValue();
    ASSERT_GT(before, 0) << "the tank earns";
    EXPECT_EQ(Text(kRate), Tarnbolt::IncomeRate::RateCaption(Rate().PerSecond().Money, Rate().PerSecond().Tier));

    PanelPlay::Earn(100, 1);
    play.Tap("HangarSpawnPoint/Hangar/UpgrateTankButton");
    for (int i = 0; i < 3; ++i) play.Tap("UpgradeCanvas/TankSettingPanel/Window/MoneyRow/MoneyAddUpgrateButton");
    play.Tap("UpgradeCanvas/TankSettingPanel/Window/CloseButton");
    game.RunFor(8);
    EXPECT_GT(RateValue(), before * 1.5) << Text(kRate);
}

TEST_F(ProgressShown, TheNextGoalWaitsForTheGuideThenNamesTheCheapestPayableIncomeRaise) {
    PanelPlay::Earn(100, 1);
    game.RunFor(2);
    EXPECT_FALSE(Shown(kGoal)) << "the guide shows the way first";

    TankFiringByItself();
    Tarnbolt::UpgrateTankData& u = *play.Hangar(0).HangarData->TankData->UpgrateData;
    u.MoneyAddPrice = 50;
    u.MoneyAddTierPrice = 0;
    u.ReloadGunPrice = 40;
    u.ReloadGunTierPrice = 0;
    PanelPlay::Wallet().Money = 100;
    PanelPlay::Wallet().MoneyTier = 0;
    game.RunFor(1.1);
    ASSERT_TRUE(Shown(kGoal));
    EXPECT_EQ(Text(kGoalText), "Next: Reload upgrade, hangar 1 (40)");

    u.ReloadGun = u.MaxValueReloadGun;  // at its limit: it raises nothing any more
    game.RunFor(1.1);
    EXPECT_EQ(Text(kGoalText), "Next: Money upgrade, hangar 1 (50)");
}

TEST_F(ProgressShown, WithNothingPayableTheNextGoalSaysWhenTheIncomePaysIt) {
    TankFiringByItself();
    game.RunFor(8);
    EmptyWallet();
    game.RunFor(1.1);
    const std::string text = Text(kGoalText);
    const std::size_t in = text.find(") in ");
    ASSERT_NE(in, std::string::npos) << text;
    ASSERT_EQ(text.back(), 's') << text;
    // "in 1m 5s": minutes and seconds.
    int minutes = 0, seconds = 0;
    const std::string wait = text.substr(in + 5);
    if (std::sscanf(wait.c_str(), "%dm %ds", &minutes, &seconds) != 2) {
        minutes = 0;
        ASSERT_EQ(std::sscanf(wait.c_str(), "%ds", &seconds), 1) << wait;
    }
    const double promised = minutes * 60 + seconds;
    ASSERT_GT(promised, 0);

    // The goal is paid about when promised.
    Tarnbolt::HangarContainer& next = play.Hangar(1);
    const bool upgrade = text.find("upgrade") != std::string::npos;
    const Tarnbolt::UpgrateTankData& u = *play.Hangar(0).HangarData->TankData->UpgrateData;
    auto covered = [&] {
        return upgrade ? Tarnbolt::MoneyManager::CheckMoney(u.MoneyAddPrice, u.MoneyAddTierPrice)
                       : Tarnbolt::MoneyManager::CheckMoney(next.HangarData->Price, next.HangarData->PriceTier);
    };
    // Hits pay in lumps and the truck's stock runs out now and then, so the measured income and
    // with it the promise are uneven by a half either way.
    game.RunFor(promised * 0.4);
    EXPECT_FALSE(covered()) << "not long before";
    game.RunFor(promised * 1.2 + 1);
    EXPECT_TRUE(covered()) << "paid about when promised";
}

/// The element's screen rectangle in the layout, or an empty one.
Engine::Rect RectOf(const std::vector<Engine::UIPlacement>& placements, Engine::GameObject& object) {
    const Engine::UIPlacement* placement = Engine::FindPlacement(placements, object);
    return placement ? placement->screenRect : Engine::Rect{};
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

TEST_F(ProgressShown, NeitherTheRateNorTheGoalLiesOverAnythingThatCanBePressed) {
    TankFiringByItself();
    game.RunFor(2);
    ASSERT_TRUE(Shown(kGoal));
    for (bool zoomedOut : {false, true}) {
        SCOPED_TRACE(zoomedOut ? "zoomed out" : "starting zoom");
        if (zoomedOut) {
            game.Play(std::to_string(game.scene.Time() + 0.05) + " pinch 360 640 400 100 0.5\n");
            game.RunFor(1.5);
        }
        const auto placements = Engine::LayOutUI(game.scene, Engine::Camera::Main());
        for (const char* path : {kGoal, "Canvas/Wallet/Income"}) {
            const Engine::Rect own = RectOf(placements, game.Object(path));
            ASSERT_GE(own.Height, 24) << path;
            for (const Engine::UIPlacement& p : placements) {
                const auto* button = p.object->GetComponent<Engine::Button>();
                if (!button || !button->Interactable() || p.object->IsBeingRemoved()) continue;
                if (p.object == &game.Object("Canvas/Wallet")) continue;  // the pill hangs below it, apart
                EXPECT_FALSE(Overlap(own, p.screenRect)) << path << " covers " << p.object->Name();
            }
        }
    }
}

TEST_F(ProgressShown, TheGoalGivesWayToATankPreviewOpenBelowTheHangar) {
    TankFiringByItself();
    PanelPlay::Earn(100, 1);
    Tarnbolt::HangarContainer& second = play.Hangar(1);
    second.BuyHangarButton->Click();
    ASSERT_TRUE(game.RunUntil([&] { return second.HangarData->IsBuilt; }, game.scene.Time() + 60));
    game.RunFor(1.1);
    ASSERT_TRUE(Shown(kGoal));

    second.PreviewTankButton->Click();
    game.RunFrame();
    ASSERT_TRUE(second.previewTank->PreviewTankPanel->ActiveInHierarchy());
    EXPECT_FALSE(Shown(kGoal)) << "its panel hangs where the line lies";
    second.previewTank->ClosePanel();
    game.RunFrame();
    EXPECT_TRUE(Shown(kGoal));
}

}  // namespace
