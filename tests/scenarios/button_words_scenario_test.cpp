// What the buttons say in the running game, seen through the scene report as a player sees the
// screen (texts, layout rectangles, what can be pressed): the AD line beside every button that shows
// a rewarded advertisement, the shoot boost's remaining time over its hangar and on the tank panel,
// MAX on an upgrade at its limit, Auto-fire before the first reload level, the truck panel's before
// and after, what a hangar level gives, and what a target type needs and pays. Also the rows of the
// rewarded boosts: the double-money countdown goes on at 0 s left, the truck's does not.
#include "scenarios/PanelPlay.h"

#include "ads/ADReward.h"
#include "ads/RewardedBoost.h"
#include "combat/TankControl.h"
#include "economy/Timer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/content/SceneReport.h"
#include "hangars/BuildHangar.h"
#include "persistence/DataManager.h"
#include "platform/Culture.h"
#include "presentation/ButtonFeedback.h"
#include "supply/TargetDriverSetting.h"
#include "supply/TargetItemSlot.h"
#include "supply/TargetItemsPanel.h"
#include "supply/TargetManager.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::MoneyManager;

// Compares what the buttons and lines say on screen with text worked out from the game's live
// data. See takes a fresh snapshot of one object from the scene report, and ExpectReadable builds
// on it to check a line's text, height and horizontal place. The tests change the game through
// taps, direct clicks or writes to its data, let frames run where the screen has to catch up, and
// then look again. A snapshot does not follow later changes, so each look after a step needs a new
// call to See. The last test needs no game and checks the wording of boost lengths alone.
const std::string kBoostButtons = "ScreenButtons/BoostButtons/";
const std::string kTankWindow = "UpgradeCanvas/TankSettingPanel/Window/";
const std::string kTruckWindow = "ScreenButtons/TargetDriverPanel/Window/";
const std::string kHangar = "HangarSpawnPoint/Hangar/";

// Goes through GameManager::Instance at every call, so it may be used only while a game is
// running; the same holds for Tanks below.
Tarnbolt::TargetManager& Supply() { return *Tarnbolt::GameManager::Instance->TargetManager; }
Tarnbolt::TankManager& Tanks() { return *Tarnbolt::GameManager::Instance->TankManager; }

/// One object of the scene report.
struct Seen {
    bool shown = false;
    std::string text;         // its label's text
    // Also false for an object that has no Button component.
    bool pressable = false;   // a button that takes presses
    float lineHeight = 0;     // a label's line height in screen pixels
    std::vector<float> rect;  // x, y, width, height in screen pixels, when laid out
};

// Builds and parses the whole report on every call, then takes the first object with this exact
// path. A path that is missing records a failure and returns an empty Seen, so a test expecting
// "not shown" still fails on a mistyped path instead of passing by accident.
Seen See(GameRun& game, const std::string& path) {
    const nlohmann::json report = nlohmann::json::parse(Engine::SceneReportJson(game.scene));
    for (const auto& object : report["objects"]) {
        if (object["path"] != path) continue;
        Seen seen;
        seen.shown = object["active"].get<bool>();
        float fontSize = 0;
        for (const auto& component : object["components"]) {
            if (component["type"] == "Label") {
                seen.text = component["fields"]["Text"].get<std::string>();
                fontSize = component["fields"]["FontSize"].get<float>();
            }
            if (component["type"] == "Button") seen.pressable = component["fields"]["Interactable"].get<bool>();
        }
        // An object without a layout keeps an empty rect and a line height of 0. The height is the
        // font size times the pixels per unit: a size of 12 at 2 pixels per unit gives 24. The
        // component loop has to come first, since it finds the font size.
        if (object.contains("layout")) {
            seen.rect = object["layout"]["rect"].get<std::vector<float>>();
            seen.lineHeight = fontSize * object["layout"]["pixelsPerUnit"].get<float>();
        }
        return seen;
    }
    ADD_FAILURE() << path << " is not in the report";
    return {};
}

// Rectangles that only touch do not overlap: with a = {0, 0, 100, 50} and b = {100, 0, 50, 50},
// the test b[0] < a[0] + a[2] is 100 < 100 and fails. An empty rect overlaps nothing, so a check
// that two things do not overlap also passes when one of them is not laid out.
bool Overlap(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == 4 && b.size() == 4 && a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] &&
           b[1] < a[1] + a[3];
}

class ButtonWordsScenario : public ::testing::Test {
protected:
    // The silent output is chosen before the game member is built, as the members initialise in
    // the order they are declared.
    ButtonWordsScenario() : sounds(Engine::AudioSystem::UseSilentOutput()), play(game) { play.Loaded(); }

    /// A line the player reads: shown, on the screen, at least 24 pixels high at the design size.
    void ExpectReadable(const std::string& path, const std::string& text) {
        const Seen line = See(game, path);
        EXPECT_TRUE(line.shown) << path;
        EXPECT_EQ(line.text, text) << path;
        EXPECT_GE(line.lineHeight, 24) << path;
        // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
        // goes on. Only the horizontal extent is checked, against a width of 720.
        ASSERT_EQ(line.rect.size(), 4u) << path << " is not laid out";
        EXPECT_GE(line.rect[0], 0) << path;
        EXPECT_LE(line.rect[0] + line.rect[2], 720) << path;
    }
    // The ASSERT ends only this function, so after a failure the caller still carries on with its
    // next tap.
    void OpenTankPanel() {
        play.Tap(kHangar + "UpgrateTankButton");
        ASSERT_TRUE(See(game, "UpgradeCanvas/TankSettingPanel").shown);
    }

    Scenario::Device device;
    Engine::SilentAudioOutput& sounds;
    GameRun game;
    PanelPlay play;
};

TEST_F(ButtonWordsScenario, EveryRewardedAdvertisementButtonKeepsItsCaptionAndSaysBesideItWhatItGives) {
    // The boosts' lengths are content: 10 minutes each of double money, fast truck and fast fire.
    struct Case {
        std::string button, caption, offer;
    };
    const std::vector<Case> mainScreen = {
        {kBoostButtons + "X2MoneyButton", "x2 Money", "10m of double money"},
        {kBoostButtons + "TargetDriverButton", "Turbo truck", "10m of fast truck"},
    };
    for (const Case& c : mainScreen) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(See(game, c.button + "/Caption").text, c.caption);
        ExpectReadable(c.button + "/Offer/Text", c.offer);
        EXPECT_TRUE(See(game, c.button + "/Offer/Badge").shown) << "the advertisement mark";
        EXPECT_FALSE(Overlap(See(game, c.button + "/Offer").rect, See(game, c.button).rect)) << "beside, not over";
    }
    EXPECT_FALSE(
        Overlap(See(game, mainScreen[0].button + "/Offer").rect, See(game, mainScreen[1].button + "/Offer").rect));

    // The construction's skip: what the remaining time becomes.
    play.Hangar(0).BuyHangarButton->Click();
    game.RunFor(1.05);
    const Tarnbolt::BuildHangar& build = *play.Hangar(0).buildHangar;
    // The offer names the time that would be left after the skip, so the construction must still
    // be under way with some of that time remaining.
    ASSERT_GT(build.SkipRemainingBuildTime, 0);
    ExpectReadable(kHangar + "BuildView/SkipButton/Offer/Text",
                   "to " + Extensoins::Timer::TimerText(build.SkipRemainingBuildTime) + " left");

    // The tank panel's shoot boost.
    Tarnbolt::HangarContainer& hangar = play.Hangar(0);
    ASSERT_TRUE(game.RunUntil([&] { return hangar.HangarData->IsBuilt; }, game.scene.Time() + 120));
    // The tank is bought in two steps, first the hangar's preview button and then the buy button
    // of the preview it opens. These are direct clicks on the components; one frame runs before
    // the screen is tapped again.
    hangar.PreviewTankButton->Click();
    hangar.previewTank->BuyTankButton->Click();
    game.RunFrame();
    OpenTankPanel();
    ExpectReadable(kTankWindow + "ShootBoostButton/Offer/Text", "10m of fast fire");
    EXPECT_EQ(See(game, kTankWindow + "ShootBoostButton/Caption").text, "Shoot boost: watch an ad");
}

TEST_F(ButtonWordsScenario, AShootBoostsRemainingTimeShowsOverItsHangarAndOnItsTankPanelUntilItEnds) {
    play.BuildWithTank(0);
    // Set before the boost is granted, so that the whole countdown fits in the test. The offer's
    // closing text, "3s of fast fire", comes from this value too.
    Tanks().BoostTime = 3;
    const std::string overHangar = kHangar + "BoostTimeText";
    EXPECT_FALSE(See(game, overHangar).shown) << "nothing runs yet";
    play.WaitForAd();
    play.NextAdEnds(Engine::ShowResult::Finished);
    OpenTankPanel();
    play.Tap(kTankWindow + "ShootBoostButton");
    play.WaitForAdEnd();
    ASSERT_TRUE(play.Hangar(0).TankControl->isShootBoost);
    game.RunFor(0.5);
    // The text is taken once here and compared again after the tank panel has been opened. Both
    // checks hold only while the displayed time has not moved on to another second, so adding more
    // waiting in between would break the second one.
    const std::string left = Extensoins::Timer::TimerText(play.Hangar(0).TankControl->BoostTimeLeft);
    ExpectReadable(overHangar, "Fast fire " + left);

    OpenTankPanel();
    ExpectReadable(kTankWindow + "ShootBoostButton/Offer/Text", "fast fire: " + left + " left");
    // A full second has to change the displayed time, so the old text must be gone from both
    // places. The line over the hangar is then compared with a text made anew from BoostTimeLeft.
    game.RunFor(1);
    EXPECT_NE(See(game, kTankWindow + "ShootBoostButton/Offer/Text").text, "fast fire: " + left + " left")
        << "the open panel counts down";
    EXPECT_EQ(See(game, overHangar).text,
              "Fast fire " + Extensoins::Timer::TimerText(play.Hangar(0).TankControl->BoostTimeLeft))
        << "so does the line over the hangar";
    EXPECT_NE(See(game, overHangar).text, "Fast fire " + left);

    // The tank panel stays open while the boost runs out, so the last check also shows that an
    // open panel returns to its offer without being reopened.
    ASSERT_TRUE(game.RunUntil([&] { return !play.Hangar(0).TankControl->isShootBoost; }, game.scene.Time() + 10));
    EXPECT_FALSE(See(game, overHangar).shown);
    EXPECT_EQ(See(game, kTankWindow + "ShootBoostButton/Offer/Text").text, "3s of fast fire");
}

TEST_F(ButtonWordsScenario, AnUpgradeAtItsLimitKeepsItsPriceCaptionIsMarkedMaxAndDimmedAndIsRefusedBySound) {
    play.BuildWithTank(0);
    // With tiers as powers of 1000, 900 at tier 3 is 900 × 1000³ = 9e11. The wallet has to cover
    // every price below, or a dimmed button could mean too little money instead of a limit.
    PanelPlay::Earn(900, 3);
    auto& tank = *play.Hangar(0).TankControl->TankData->UpgrateData;
    auto& truck = *Supply().targetDriverData;
    // The limit and the price are functions so that each is applied or read at its moment in the
    // loop. The lambdas hold references to the tank and truck data, and therefore see the values
    // as they are then.
    struct Case {
        std::string panelOpener, button;
        std::function<void()> reachLimit;
        std::function<std::string()> price;
    };
    const MoneyManager& money = *MoneyManager::instance;
    // Each reachLimit writes the data directly instead of buying level after level. Only the
    // reload row takes its limit from the data; the other three write fixed numbers, which must
    // change along with the limits they stand for.
    const std::vector<Case> cases = {
        {kHangar + "UpgrateTankButton", kTankWindow + "ReloadRow/ReloadGunUpgrateButton",
         [&] { tank.ReloadGun = tank.MaxValueReloadGun; },
         [&] { return money.ParseMoney(tank.ReloadGunPrice, tank.ReloadGunTierPrice); }},
        {kHangar + "UpgrateTankButton", kTankWindow + "SpreadRow/GunSpreadUpgrateButton", [&] { tank.GunSpread = 1; },
         [&] { return money.ParseMoney(tank.GunSpreadPrice, tank.GunSpreadTierPrice); }},
        {kBoostButtons + "OpenTruckPanelButton", kTruckWindow + "DelayRow/UpgrateDealySpawnButton",
         [&] { truck.DealySpawn = 0.4f; },
         [&] { return money.ParseMoney(truck.DealySpawnPrice, truck.DealySpawnPriceTier); }},
        {kBoostButtons + "OpenTruckPanelButton", kTruckWindow + "UnloadRow/UpgrateUnloadTimeTargetsButton",
         [&] { truck.UnloadTimeTargets = 0.2f; },
         [&] { return money.ParseMoney(truck.UnloadTimeTargetsPrice, truck.UnloadTimeTargetsPriceTier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        play.Tap(c.panelOpener);
        // Only the word MAX is ruled out, since the mark may be in use for something else: the
        // reload button shows "Auto-fire" there before its first level.
        EXPECT_FALSE(See(game, c.button + "/Mark").shown && See(game, c.button + "/Mark").text == "MAX")
            << "below its limit";
        EXPECT_TRUE(
            Tarnbolt::ButtonFeedback::Of(game.Object(c.button).GetComponent<Engine::Button>())->LooksAffordable());
        c.reachLimit();
        PanelPlay::Earn(1, 0);  // the money notification refreshes the open panel
        game.RunFrame();
        EXPECT_EQ(See(game, c.button + "/Caption").text, c.price()) << "the price caption stays";
        ExpectReadable(c.button + "/Mark", "MAX");
        EXPECT_FALSE(
            Tarnbolt::ButtonFeedback::Of(game.Object(c.button).GetComponent<Engine::Button>())->LooksAffordable())
            << "dimmed, though the wallet covers the price";
        // Being dimmed is a matter of looks and is separate from Interactable. The button must go
        // on taking presses, or the tap below would never reach the refusal and its sound.
        EXPECT_TRUE(See(game, c.button).pressable);
        const std::string before = c.price();
        // Cleared after the panel was opened, so that the list holds only what the refused tap
        // plays.
        sounds.Clear();
        play.Tap(c.button);
        EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"ClickFail"});
        EXPECT_EQ(c.price(), before);
        // Two cases share each panel, and every case begins by tapping the opener on the screen,
        // so the panel has to be closed again with the close button of its own window.
        play.Tap(c.panelOpener == kHangar + "UpgrateTankButton" ? kTankWindow + "CloseButton"
                                                                : kTruckWindow + "CloseButton");
    }
}

TEST_F(ButtonWordsScenario, TheReloadButtonSaysAutoFireUntilItsFirstLevel) {
    play.BuildWithTank(0);
    PanelPlay::Earn(900, 3);
    OpenTankPanel();
    const std::string reload = kTankWindow + "ReloadRow/ReloadGunUpgrateButton";
    ExpectReadable(reload + "/Mark", "Auto-fire");
    // One purchase is enough to turn on IsAutoShoot, and with it the mark goes away.
    play.Tap(reload);
    ASSERT_TRUE(play.Hangar(0).TankControl->TankData->IsAutoShoot);
    EXPECT_FALSE(See(game, reload + "/Mark").shown);
}

TEST_F(ButtonWordsScenario, TheTruckPanelSaysWhatEachUpgradeChangesAsTheValueBeforeAndAfter) {
    PanelPlay::Earn(900, 3);
    play.Tap(kBoostButtons + "OpenTruckPanelButton");
    auto& d = *Supply().targetDriverData;
    const Tarnbolt::TargetManager& m = Supply();
    // Formats through the game's culture, so the expected text has the same decimal sign as the
    // screen.
    auto two = [](float v) { return Engine::Culture::FixedPointText(v, 2); };
    struct Case {
        std::string row, button;
        std::function<std::string()> line;
    };
    // Each line is worked out from the live data when called, so the same function gives the text
    // before and after a purchase. With a Speed of 2 and a NextSpeedConst of 0.5 it reads "faster:
    // 2.00 → 2.50", and after one purchase "faster: 2.50 → 3.00". The delay and unload rows
    // subtract their step, as less time is better there.
    const std::vector<Case> cases = {
        {"SpeedRow", "UpgrateSpeedButton",
         [&] { return "faster: " + two(d.Speed) + " \u2192 " + two(d.Speed + m.NextSpeedConst); }},
        {"DelayRow", "UpgrateDealySpawnButton",
         [&] {
             return "next truck: " + two(d.DealySpawn) + " s \u2192 " + two(d.DealySpawn - m.NextDealySpawnConst) +
                    " s";
         }},
        {"LoadRow", "UpgrateAmountTargetsButton",
         [&] {
             return "targets a trip: " + std::to_string(d.AmountTargets) + " \u2192 " +
                    std::to_string(d.AmountTargets + 1);
         }},
        {"UnloadRow", "UpgrateUnloadTimeTargetsButton",
         [&] {
             return "unload: " + two(d.UnloadTimeTargets) + " s \u2192 " +
                    two(d.UnloadTimeTargets - m.NextUnloadTimeTargetsConst) + " s";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string hint = kTruckWindow + c.row + "/Info/Hint";
        // Kept as a string because line() gives a different text once the tap has bought the
        // upgrade.
        const std::string before = c.line();
        ExpectReadable(hint, before);
        play.Tap(kTruckWindow + c.row + "/" + c.button);
        ExpectReadable(hint, c.line());
        EXPECT_NE(c.line(), before) << "the line moves on with the purchase";
    }
}

TEST_F(ButtonWordsScenario, TheHangarPanelSaysWhatALevelGivesAndEachShopSlotWhatItsTypeNeedsAndPays) {
    play.BuildWithTank(0);
    play.Tap(kHangar + "HangarInfoButton");
    ExpectReadable("UpgradeCanvas/HangarInfoPanel/Window/LevelGives", "Each level hangs one more flag on the hangar");
    play.Tap("UpgradeCanvas/HangarInfoPanel/Window/CloseButton");

    play.Tap(kHangar + "ShowTargetsButton");
    const auto& upgrades = *play.Hangar(0).TankControl->TankData->UpgrateData;
    const MoneyManager& money = *MoneyManager::instance;
    const auto& slots = Supply().targetItemsPanel->TargetItemObjects;
    ASSERT_FALSE(slots.empty());
    for (const auto& slot : slots) {
        const Tarnbolt::TargetData& type = *slot->GetComponent<Tarnbolt::TargetItemSlot>()->targetItem->targetData;
        SCOPED_TRACE(type.NameTarget.value_or(""));
        // Hits are whole, so health is rounded up: a health of 2.5 needs 3 hits. The pay is for
        // all of them together, so a MoneyAdd of 4 gives 4 × 3 = 12 at the tank's MoneyAddTier,
        // which TierIncrementaion then turns into the amount and tier to print.
        const float hits = std::ceil(type.Health);
        const Tarnbolt::TieredMoney pays = money.TierIncrementaion(upgrades.MoneyAdd * hits, upgrades.MoneyAddTier);
        const std::string line =
            std::to_string(static_cast<int>(hits)) + " hits, " + money.ParseWithMoney(pays.Money, pays.Tier);
        const std::string path = slot->Path() + "/Pays";
        const Seen seen = See(game, path);
        // The text is checked for every slot, even one without a rect; only size and overlap
        // depend on the layout.
        EXPECT_EQ(seen.text, line);
        // Slots scrolled out of the list are not laid out; the ones in view are read at 24 pixels or more.
        if (!seen.rect.empty()) {
            EXPECT_GE(seen.lineHeight, 24);
            EXPECT_FALSE(Overlap(seen.rect, See(game, slot->Path() + "/BuyButton").rect)) << "not under the button";
        }
    }
}

// The rewards are granted by direct calls, without an advertisement, so the first check comes
// before any frame has run. The double-money countdown still counts 0 s left as running and ends
// in the next frame, while the truck's is over by the time the call returns.
TEST_F(ButtonWordsScenario, ADoubleMoneyBoostOfNoLengthLastsOneFrameAndATruckBoostOfNoLengthEndsAtOnce) {
    auto& rewards = *game.Object("ScreenButtons/BoostButtons").GetComponent<Tarnbolt::ADReward>();
    MoneyManager::instance->X2MoneyTime = 0;
    Supply().TruckBoostTime = 0;
    struct Case {
        const char* boost;
        std::function<void()> grant;
        std::function<bool()> running;
        bool lastsAFrame;
    };
    const std::vector<Case> cases = {
        {"double money", [&] { rewards.X2Money(); }, [] { return MoneyManager::instance->isX2Money; }, true},
        {"truck", [&] { rewards.TargetDriverBoost(); }, [] { return Supply().isTruckBoost; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boost);
        c.grant();
        EXPECT_EQ(c.running(), c.lastsAFrame) << "right after the reward";
        game.RunFrame();
        EXPECT_FALSE(c.running()) << "after the next frame";
    }
}

// Units that are zero are left out: 3725 = 1 × 3600 + 2 × 60 + 5 gives "1h 2m 5s", and 7200 gives
// just "2h". A length of zero still reads "0s" and not an empty text.
TEST(BoostLengthText, IsTheTimeSinceFormWithoutItsTrailingSpace) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c :
         std::vector<Case>{{600, "10m"}, {180, "3m"}, {90, "1m 30s"}, {3725, "1h 2m 5s"}, {7200, "2h"}, {0, "0s"}})
        EXPECT_EQ(Tarnbolt::LengthText(c.seconds), c.text) << c.seconds;
}

}  // namespace
