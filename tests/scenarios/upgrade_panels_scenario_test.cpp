// The tank upgrade panel and the hangar info panel in the running game: opened by the hangar's
// buttons, bought through taps on their buttons, refusals by sound, the shoot boost through a
// rewarded advertisement, and every upgrade still there after a restart.
#include "scenarios/PanelPlay.h"

#include "combat/TankControl.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "hangars/HangarInfo.h"
#include "hangars/HangarManager.h"
#include "persistence/DataManager.h"
#include "platform/ui/Slider.h"
#include "presentation/MoveCamera.h"
#include "tanks/TankManager.h"
#include "tanks/TankSetting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::HangarContainer;
using Tarnbolt::UpgrateTankData;

constexpr const char* kTankPanel = "UpgradeCanvas/TankSettingPanel";
// The window paths are plain character pointers, so they are wrapped in std::string before a row
// name is added; two pointers cannot be joined with +.
constexpr const char* kTankWindow = "UpgradeCanvas/TankSettingPanel/Window/";
constexpr const char* kInfoPanel = "UpgradeCanvas/HangarInfoPanel";
constexpr const char* kInfoWindow = "UpgradeCanvas/HangarInfoPanel/Window/";
const std::string kMoneyButton = std::string(kTankWindow) + "MoneyRow/MoneyAddUpgrateButton";
const std::string kReloadButton = std::string(kTankWindow) + "ReloadRow/ReloadGunUpgrateButton";
const std::string kSpreadButton = std::string(kTankWindow) + "SpreadRow/GunSpreadUpgrateButton";
const std::string kBoostButton = std::string(kTankWindow) + "ShootBoostButton";
const std::string kXpButton = std::string(kInfoWindow) + "UpgrateXpLevelButton";
const std::string kSpaceButton = std::string(kInfoWindow) + "SpaceRow/UpgrateAmountSpaceTargetsButton";

// Both managers are looked up anew on each call, so the helpers stay valid after a test replaces
// the game.
Tarnbolt::TankManager& Tanks() { return *Tarnbolt::GameManager::Instance->TankManager; }
Tarnbolt::HangarManager& Hangars() { return *Tarnbolt::GameManager::Instance->HangarManager; }

// The constructor only silences the audio; each test starts its own game with StartWithTank.
// Device and sounds are declared ahead of the game and outlive it, so a test can destroy one game
// and start another on the same device.
class PanelScenario : public ::testing::Test {
protected:
    PanelScenario() : sounds(Engine::AudioSystem::UseSilentOutput()) {}

    /// A fresh game whose first hangar stands with a Pipsqueak, 600 left in the wallet.
    void StartWithTank() {
        game.emplace();
        play.emplace(*game);
        play->Loaded();
        play->BuildWithTank(0);
    }
    // Asks the helper each time instead of keeping a reference, so after a restart it gives the
    // new game's hangar.
    HangarContainer& First() { return play->Hangar(0); }
    // Needs a hangar that already has a tank, as every pointer on the way is followed unchecked.
    // It returns the live record: a test that writes to it changes what the panel shows and sells.
    UpgrateTankData& Upgrades(HangarContainer& hangar) { return *hangar.TankControl->TankData->UpgrateData; }
    std::string Text(const std::string& path) { return game->Object(path).GetComponent<Engine::Label>()->Text(); }
    std::string Caption(const std::string& button) { return Text(button + "/Caption"); }
    // Also false when a parent is hidden, so it tells what the player would see and not just the
    // object's own switch.
    bool Shown(const std::string& path) { return game->Object(path).ActiveInHierarchy(); }
    // This taps the first hangar's button by its path. The test with a second hangar clicks that
    // hangar's button directly instead.
    void OpenTankPanel() { play->Tap("HangarSpawnPoint/Hangar/UpgrateTankButton"); }
    void OpenInfoPanel() { play->Tap("HangarSpawnPoint/Hangar/HangarInfoButton"); }
    /// Taps the button and returns the sounds the tap played.
    std::vector<std::string> Press(const std::string& button) {
        // Drops whatever was played earlier, so the list that comes back belongs to this tap
        // alone.
        sounds.Clear();
        play->Tap(button);
        return sounds.PlayedClips();
    }

    Device device;
    Engine::SilentAudioOutput& sounds;
    std::optional<GameRun> game;
    std::optional<PanelPlay> play;
};

using Sounds = std::vector<std::string>;

TEST_F(PanelScenario, TheUpgradeButtonOpensThePanelOnTheTankWithCameraControlOffUntilClosed) {
    StartWithTank();
    // The content pays 150 ÷ DivisionMoneAddConst a hit; the texts below are read at 10.
    ASSERT_FLOAT_EQ(Upgrades(First()).MoneyAdd,
                    150 / Tarnbolt::GameManager::Instance->TankManager->DivisionMoneAddConst);
    // Set before the panel opens, since the texts are compared as they stand right after opening.
    Upgrades(First()).MoneyAdd = 10;
    ASSERT_FALSE(Shown(kTankPanel)) << "hidden after its first frame";
    ASSERT_TRUE(Tarnbolt::MoveCamera::IsActiveCamera());
    // Starting and building may have played sounds of their own; only the opening's click is
    // wanted below.
    sounds.Clear();
    OpenTankPanel();
    EXPECT_TRUE(Shown(kTankPanel));
    EXPECT_EQ(sounds.PlayedClips(), Sounds{"Click"});
    EXPECT_FALSE(Tarnbolt::MoveCamera::IsActiveCamera());
    const UpgrateTankData& u = Upgrades(First());
    EXPECT_EQ(Text(std::string(kTankWindow) + "TankNameText"), "Pipsqueak");
    EXPECT_EQ(Text(std::string(kTankWindow) + "MoneyRow/Info/MoneyAddLevelText"), "Level 0");
    EXPECT_EQ(Text(std::string(kTankWindow) + "MoneyRow/Info/MoneyAddValueText"), "10 ");
    // The panel shows the gain and not the new total: 10 a hit growing by half gives +5. Reload
    // and spread improve by falling, so their steps carry a minus.
    EXPECT_EQ(Text(std::string(kTankWindow) + "MoneyRow/Info/NextMoneyAddValueText"), "+5 ");
    EXPECT_EQ(Text(std::string(kTankWindow) + "ReloadRow/Info/ReloadGunValuelText"), "1.60 sec.");
    EXPECT_EQ(Text(std::string(kTankWindow) + "ReloadRow/Info/NextReloadGunValueText"), "-0.20 sec.");
    EXPECT_EQ(Text(std::string(kTankWindow) + "SpreadRow/Info/GunSpreadValuelText"), "2.50");
    EXPECT_EQ(Text(std::string(kTankWindow) + "SpreadRow/Info/NextGunSpreadValueText"), "-0.50");
    // All three upgrades start at the same price, so the button's name is added to the message to
    // tell which one failed.
    for (const std::string& button : {kMoneyButton, kReloadButton, kSpreadButton})
        EXPECT_EQ(Caption(button), "150 ") << button;
    EXPECT_FLOAT_EQ(u.MoneyAddPrice, 150);

    sounds.Clear();
    play->Tap(std::string(kTankWindow) + "CloseButton");
    EXPECT_FALSE(Shown(kTankPanel));
    EXPECT_EQ(sounds.PlayedClips(), Sounds{"Click"});
    EXPECT_TRUE(Tarnbolt::MoveCamera::IsActiveCamera());
}

TEST_F(PanelScenario, ReloadFallsByItsStepUntilTheFloorAndTheFirstPurchaseSwitchesOnAutomaticFire) {
    StartWithTank();
    UpgrateTankData& u = Upgrades(First());
    u.ReloadGun = 1.0f;
    // With a floor of 0.5 and a step of 0.3, reload goes 1.0, 0.7, 0.4 and then stops. The floor
    // is compared with the value before the sale: 0.7 is above it and is sold, although the result
    // of 0.4 lies below.
    u.MaxValueReloadGun = 0.5f;
    Tanks().NextReloadGunValueConst = 0.3f;
    PanelPlay::Earn(1, 2);
    ASSERT_FALSE(First().TankControl->TankData->IsAutoShoot);
    OpenTankPanel();

    // One press and the state expected after it; the label also names the step in failure
    // messages.
    struct Step {
        Sounds sounds;
        float reload;
        int level;
        float price;
        const char* label;
    };
    // Kept before the first press, because each sale multiplies the price in the record and the
    // expected prices are all worked out from the starting one.
    const float first = u.ReloadGunPrice;
    const float factor = Tanks().NextUpgratePriceConst;
    // The price compounds, by the factor once and then twice. The third row repeats the second, as
    // a refused press must change neither value, level nor price.
    for (const Step& step : {Step{{"UpClick"}, 0.7f, 1, first * factor, "0.70 sec."},
                             Step{{"UpClick"}, 0.4f, 2, first * factor * factor, "0.40 sec."},
                             Step{{"ClickFail"}, 0.4f, 2, first * factor * factor, "0.40 sec."}}) {
        SCOPED_TRACE(step.label);
        // Wallet and price are read before the press: the sale is charged at the old price, and
        // the record already holds the next one afterwards.
        const float money = PanelPlay::Wallet().Money;
        const float price = u.ReloadGunPrice;
        EXPECT_EQ(Press(kReloadButton), step.sounds);
        EXPECT_NEAR(u.ReloadGun, step.reload, 1e-5);
        EXPECT_EQ(u.ReloadGunLevel, step.level);
        EXPECT_FLOAT_EQ(u.ReloadGunPrice, step.price);
        EXPECT_EQ(Text(std::string(kTankWindow) + "ReloadRow/Info/ReloadGunValuelText"), step.label);
        EXPECT_EQ(Text(std::string(kTankWindow) + "ReloadRow/Info/ReloadGunLevelText"),
                  "Level " + std::to_string(step.level));
        const bool sold = step.sounds == Sounds{"UpClick"};
        // The wallet is at tier 2 (1 M): the prices come off its mantissa in thousandths of thousandths.
        EXPECT_NEAR(PanelPlay::Wallet().Money, sold ? money - price / 1e6f : money, 1e-4);
        // Automatic fire was off before the loop. It has to be on from the first sale and stay on
        // through the refused press.
        EXPECT_TRUE(First().TankControl->TankData->IsAutoShoot);
    }
    EXPECT_EQ(Text(std::string(kTankWindow) + "ReloadRow/Info/NextReloadGunValueText"), "-0.30 sec.")
        << "the step shows at the limit too";
}

TEST_F(PanelScenario, SpreadIsSoldDownToOneAndRefusedAtExactlyOneWithoutTouchingAutomaticFire) {
    StartWithTank();
    UpgrateTankData& u = Upgrades(First());
    // One step of 0.5 lands on 1.0, and both numbers are exact in binary, so the next press meets
    // the limit itself and not a value slightly to one side of it.
    u.GunSpread = 1.5f;
    PanelPlay::Earn(1, 2);
    OpenTankPanel();
    EXPECT_EQ(Press(kSpreadButton), Sounds{"UpClick"});
    EXPECT_FLOAT_EQ(u.GunSpread, 1.0f);
    EXPECT_EQ(u.GunSpreadLevel, 1);
    EXPECT_EQ(Text(std::string(kTankWindow) + "SpreadRow/Info/GunSpreadValuelText"), "1.00");
    // Only the reload upgrade turns automatic fire on; a spread purchase must leave it off.
    EXPECT_FALSE(First().TankControl->TankData->IsAutoShoot);

    // Taken after the sale, so the comparisons below cover the refused press alone. The wallet
    // still holds nearly 1 M, so the refusal comes from the limit and not from a lack of money.
    const float money = PanelPlay::Wallet().Money;
    const float price = u.GunSpreadPrice;
    EXPECT_EQ(Press(kSpreadButton), Sounds{"ClickFail"});
    EXPECT_FLOAT_EQ(u.GunSpread, 1.0f);
    EXPECT_EQ(u.GunSpreadLevel, 1);
    EXPECT_FLOAT_EQ(u.GunSpreadPrice, price);
    EXPECT_FLOAT_EQ(PanelPlay::Wallet().Money, money);
}

TEST_F(PanelScenario, MoneyPerHitDoublesAcrossATierAndAPurchaseTheWalletCannotCoverIsRefused) {
    StartWithTank();
    UpgrateTankData& u = Upgrades(First());
    u.MoneyAdd = 600;
    u.MoneyAddTier = 0;
    // Doubling makes the gain equal to the current value, hence +600. The result of 1 200 passes 1
    // 000 and is stored as 1.2 at tier 1.
    Tanks().NextMoneyAddValueConst = 2;
    // With this factor the prices run 150, 270, 486, so 600 in the wallet pays for two purchases
    // and leaves 180 for the third.
    Tanks().NextUpgratePriceConst = 1.8f;
    OpenTankPanel();
    EXPECT_EQ(Text(std::string(kTankWindow) + "MoneyRow/Info/NextMoneyAddValueText"), "+600 ");

    // 600 in the wallet after the hangar and the tank; the first price is 150.
    EXPECT_EQ(Press(kMoneyButton), Sounds{"UpClick"});
    EXPECT_FLOAT_EQ(u.MoneyAdd, 1.2f);
    EXPECT_EQ(u.MoneyAddTier, 1);
    EXPECT_EQ(u.MoneyAddLevel, 1);
    EXPECT_FLOAT_EQ(PanelPlay::Wallet().Money, 450);
    EXPECT_EQ(Text(std::string(kTankWindow) + "MoneyRow/Info/MoneyAddValueText"), "1.20 K");
    EXPECT_EQ(Text(std::string(kTankWindow) + "MoneyRow/Info/MoneyAddLevelText"), "Level 1");
    EXPECT_EQ(Caption(kMoneyButton), "270 ");

    EXPECT_EQ(Press(kMoneyButton), Sounds{"UpClick"});  // 270 of 450
    EXPECT_EQ(Caption(kMoneyButton), "486 ");
    // A copy, because u is a reference to the live record and would follow any change the refused
    // press made.
    const UpgrateTankData before = u;
    EXPECT_EQ(Press(kMoneyButton), Sounds{"ClickFail"}) << "486 of 180";
    EXPECT_FLOAT_EQ(PanelPlay::Wallet().Money, 180);
    EXPECT_EQ(u.MoneyAddLevel, before.MoneyAddLevel);
    EXPECT_FLOAT_EQ(u.MoneyAdd, before.MoneyAdd);
    EXPECT_FLOAT_EQ(u.MoneyAddPrice, before.MoneyAddPrice);
    EXPECT_TRUE(game->Object(kMoneyButton).GetComponent<Engine::Button>()->Interactable())
        << "upgrade buttons stay usable whatever the wallet";
}

TEST_F(PanelScenario, WhileShownThePanelFollowsTheWalletAndOnceClosedItNoLongerDoes) {
    StartWithTank();
    OpenTankPanel();
    UpgrateTankData& u = Upgrades(First());
    // The price, now 2 K, is written straight to the record. The small earning after it changes
    // the wallet, and that is what makes the open panel redraw its captions.
    u.SetMoneyAddPrice(2, 1);
    PanelPlay::Earn(1, 0);
    EXPECT_EQ(Caption(kMoneyButton), "2 K");
    play->Tap(std::string(kTankWindow) + "CloseButton");
    // The same two steps with the panel closed: the record now says 3 K, but the hidden caption
    // keeps 2 K because the panel no longer reacts to the wallet.
    u.SetMoneyAddPrice(3, 1);
    PanelPlay::Earn(1, 0);
    EXPECT_EQ(Caption(kMoneyButton), "2 K");
}

TEST_F(PanelScenario, OpenedForAnotherHangarThePanelShowsAndUpgradesThatHangarsTankOnly) {
    StartWithTank();
    PanelPlay::Earn(5, 2);
    // The second argument selects another tank for this hangar, the Hornet checked below, so the
    // two hangars differ in name and reload time.
    play->BuildWithTank(1, 3);
    HangarContainer& second = play->Hangar(1);
    ASSERT_NE(second.TankControl->TankData, First().TankControl->TankData);
    // The panel is first opened and closed on the first hangar. Anything it kept from that visit
    // would show up, or be upgraded, when it opens on the second.
    OpenTankPanel();
    play->Tap(std::string(kTankWindow) + "CloseButton");

    // Copied before the purchases, so that an upgrade reaching the wrong tank shows as a
    // difference.
    const UpgrateTankData firstBefore = Upgrades(First());
    second.UpgrateTankButton->Click();
    game->RunFrame();
    auto& panel = *Tanks().tankSetting;
    // The panel has to hold the second hangar's own container and tank data, not copies, or the
    // purchases would not reach the tank.
    EXPECT_EQ(panel.hangarContainer.Get(), &second);
    EXPECT_EQ(panel.tankDataInstance, second.TankControl->TankData);
    EXPECT_EQ(Text(std::string(kTankWindow) + "TankNameText"), "Hornet");
    EXPECT_EQ(Text(std::string(kTankWindow) + "ReloadRow/Info/ReloadGunValuelText"), "1.00 sec.");
    EXPECT_EQ(Press(kReloadButton), Sounds{"UpClick"});
    EXPECT_EQ(Press(kSpreadButton), Sounds{"UpClick"});
    EXPECT_EQ(Press(kMoneyButton), Sounds{"UpClick"});
    EXPECT_EQ(Upgrades(second).ReloadGunLevel, 1);
    const UpgrateTankData& firstAfter = Upgrades(First());
    EXPECT_EQ(firstAfter.ReloadGunLevel, firstBefore.ReloadGunLevel);
    EXPECT_FLOAT_EQ(firstAfter.ReloadGun, firstBefore.ReloadGun);
    EXPECT_FLOAT_EQ(firstAfter.GunSpread, firstBefore.GunSpread);
    EXPECT_FLOAT_EQ(firstAfter.MoneyAdd, firstBefore.MoneyAdd);
    EXPECT_FALSE(First().TankControl->TankData->IsAutoShoot);
}

TEST_F(PanelScenario, TheBoostButtonFollowsReadinessAndAWatchedAdvertisementBoostsTheTank) {
    StartWithTank();
    // With no advertisement to be had, the button must come up disabled. The two seconds let the
    // game run on in that state before the panel opens.
    play->Network().SetFill(Tarnbolt::ADManager::rewardedVideo, false);
    game->RunFor(2);
    OpenTankPanel();
    EXPECT_FALSE(game->Object(kBoostButton).GetComponent<Engine::Button>()->Interactable());
    play->Tap(std::string(kTankWindow) + "CloseButton");

    play->Network().SetFill(Tarnbolt::ADManager::rewardedVideo, true);
    play->WaitForAd();
    // The panel was closed while the advertisement was awaited, so this opening has to read the
    // new readiness.
    OpenTankPanel();
    ASSERT_TRUE(game->Object(kBoostButton).GetComponent<Engine::Button>()->Interactable());
    play->NextAdEnds(Engine::ShowResult::Finished);
    // The boost press also closes the panel, hence two clicks. The extra parentheses keep the
    // comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(Press(kBoostButton), (Sounds{"Click", "Click"})) << "the boost's and the closing's";
    EXPECT_FALSE(Shown(kTankPanel));
    EXPECT_TRUE(Tarnbolt::MoveCamera::IsActiveCamera());
    EXPECT_FALSE(First().TankControl->isShootBoost) << "not before the advertisement has been watched";
    play->WaitForAdEnd();
    EXPECT_TRUE(First().TankControl->isShootBoost);
    // No handler may be left behind once the advertisement has ended; one that stayed would run
    // again with the next advertisement.
    EXPECT_TRUE(Tarnbolt::ADManager::ADEvent.Empty());
}

// ----- the hangar info panel

struct XpCase {
    // Experience needed for each next level, indexed by the current level. A level equal to the
    // number of entries is the highest.
    std::vector<std::int32_t> thresholds;
    int level, xp, destroyed;
    int levelAfter, xpAfter;
    const char* levelText;
    const char* xpText;
    // Flags are shown from the first one on, one for each level reached.
    int flagsShown;
};

TEST_F(PanelScenario, ExperienceRisesAsManyLevelsAsTheDestroyedTargetsReachAndStopsAtTheHighest) {
    // In the first row 35 pays 10 for level 1 and 20 for level 2, and the 5 left fall short of 40.
    // In the last, 100 pays 10 and 20 and keeps 70.
    const std::vector<XpCase> cases = {
        {{10, 20, 40}, 0, 0, 35, 2, 5, "Hangar level 2", "5 / 40", 2},
        {{10, 20, 40}, 0, 3, 0, 0, 3, "Hangar level 0", "3 / 10", 0},
        // The last threshold reached: the highest level, the rest kept as experience.
        {{10, 20}, 0, 0, 100, 2, 70, "Hangar level 2 (highest)", "Highest level", 2},
    };
    StartWithTank();
    for (const XpCase& c : cases) {
        SCOPED_TRACE(c.levelText);
        Hangars().XpLevelHangar = c.thresholds;
        auto& record = *First().HangarData;
        record.Level = c.level;
        record.XpLevel = c.xp;
        record.AmountDestroyedTargets = c.destroyed;
        // The cases share one hangar, so flags raised by an earlier case are hidden first;
        // otherwise the row that expects none would fail.
        for (auto& flag : First().Decorations) flag->SetActive(false);
        OpenInfoPanel();
        EXPECT_TRUE(Shown(kInfoPanel));
        // A new level is celebrated after the press's own sound.
        const Sounds expected = c.levelAfter > c.level ? Sounds{"UpClick", "MoneyReward"} : Sounds{"UpClick"};
        EXPECT_EQ(Press(kXpButton), expected);
        EXPECT_EQ(record.Level, c.levelAfter);
        EXPECT_EQ(record.XpLevel, c.xpAfter);
        // The press moves every destroyed target into experience, even when no level is gained,
        // and both the panel's count and the one on the hangar show it.
        EXPECT_EQ(record.AmountDestroyedTargets, 0);
        EXPECT_EQ(Text(std::string(kInfoWindow) + "LevelText"), c.levelText);
        EXPECT_EQ(Text(std::string(kInfoWindow) + "XpLevelText"), c.xpText);
        EXPECT_EQ(Text(std::string(kInfoWindow) + "DestroyedRow/AmountDestroyTargetsText"), "0");
        EXPECT_EQ(Text("HangarSpawnPoint/Hangar/AmountDestroyedTargetsText"), "0");
        for (int i = 0; i < static_cast<int>(First().Decorations.size()); ++i)
            EXPECT_EQ(First().Decorations[static_cast<std::size_t>(i)]->ActiveSelf(), i < c.flagsShown) << "flag " << i;
        // Closed so that the next case opens the panel afresh on its own numbers.
        play->Tap(std::string(kInfoWindow) + "CloseButton");
    }
    // At the highest level experience is refused and the bar stands full.
    OpenInfoPanel();
    // The loop's last case left the hangar at level 2 of 2. The four targets must survive the
    // refused press, as nothing could be gained for them.
    First().HangarData->AmountDestroyedTargets = 4;
    EXPECT_EQ(Press(kXpButton), Sounds{"ClickFail"});
    EXPECT_EQ(First().HangarData->AmountDestroyedTargets, 4);
    const auto& slider = *game->Object(std::string(kInfoWindow) + "XPlevelSlider").GetComponent<Engine::Slider>();
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1);
}

// One attempt to buy space; the caption is the price in destroyed targets, not in money.
struct SpaceCase {
    std::vector<std::int32_t> thresholds;
    int level, destroyed;
    const char* caption;
    bool sold;
    int destroyedAfter;
};

TEST_F(PanelScenario, TargetSpaceCostsHalfTheCurrentThresholdAndTheLastOneAtTheHighestLevel) {
    // The price is half the threshold at the current level, rounded down: 20 gives 10 and 15 gives
    // 7. Having exactly the price is enough. At level 2 of {10, 20} there is no threshold left, so
    // the last one counts: 20 / 2 = 10, and 12 leaves 2.
    const std::vector<SpaceCase> cases = {
        {{10, 20, 40}, 1, 9, "10", false, 9}, {{10, 20, 40}, 1, 10, "10", true, 0}, {{15, 20}, 0, 7, "7", true, 0},
        {{15, 20}, 0, 6, "7", false, 6},      {{10, 20}, 2, 12, "10", true, 2},
    };
    StartWithTank();
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " for " + std::to_string(c.destroyed));
        Hangars().XpLevelHangar = c.thresholds;
        auto& record = *First().HangarData;
        record.Level = c.level;
        record.AmountDestroyedTargets = c.destroyed;
        // Read for each case, since space bought in earlier rows stays with the hangar.
        const int space = record.AmountSpaceTargets;
        OpenInfoPanel();
        EXPECT_EQ(Caption(kSpaceButton), c.caption);
        EXPECT_EQ(Press(kSpaceButton), Sounds{c.sold ? "UpClick" : "ClickFail"});
        EXPECT_EQ(record.AmountSpaceTargets, space + (c.sold ? 1 : 0));
        EXPECT_EQ(record.AmountDestroyedTargets, c.destroyedAfter);
        EXPECT_EQ(Text(std::string(kInfoWindow) + "AmountSpaceTargetsText"),
                  "Number of targets packages " + std::to_string(record.AmountTargets) + " / " +
                      std::to_string(record.AmountSpaceTargets));
        play->Tap(std::string(kInfoWindow) + "CloseButton");
    }
}

TEST_F(PanelScenario, TheOpenPanelShowsTheStockRisingWhileTheTruckUnloads) {
    StartWithTank();
    // The hangar needs a target type of its own before the truck has anything to deliver to it.
    play->Tap("HangarSpawnPoint/Hangar/ShowTargetsButton");
    play->Tap("ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot/BuyButton");  // the free type
    play->Tap("ShopCanvas/TargetShop/Panel/Window/CloseButton");
    auto& record = *First().HangarData;
    ASSERT_EQ(record.AmountTargets, 0);
    // Opened before the delivery and not touched again, so the text can only change if the panel
    // follows the stock while it is shown.
    OpenInfoPanel();
    const std::string stock = std::string(kInfoWindow) + "AmountSpaceTargetsText";
    EXPECT_EQ(Text(stock), "Number of targets packages 0 / 1");
    ASSERT_TRUE(game->RunUntil([&] { return record.AmountTargets == 1; }, game->scene.Time() + 60));
    EXPECT_EQ(Text(stock), "Number of targets packages 1 / 1");
}

TEST_F(PanelScenario, EveryUpgradeOfTheTwoPanelsIsThereAgainAfterARestart) {
    StartWithTank();
    PanelPlay::Earn(1, 2);
    OpenTankPanel();
    // Reload is bought twice and the others once, so a level restored to the wrong upgrade would
    // be noticed.
    for (const std::string& button : {kMoneyButton, kReloadButton, kReloadButton, kSpreadButton})
        ASSERT_EQ(Press(button), Sounds{"UpClick"});
    play->Tap(std::string(kTankWindow) + "CloseButton");
    // Copies of the tank and hangar records are kept, because the originals go with the first
    // game.
    const UpgrateTankData tank = Upgrades(First());
    auto& record = *First().HangarData;
    Hangars().XpLevelHangar = {10, 25, 50, 100};  // the test's own thresholds
    record.AmountDestroyedTargets = 40;
    OpenInfoPanel();
    ASSERT_EQ(Press(kXpButton), (Sounds{"UpClick", "MoneyReward"}));  // 40: level 2 (10 + 25), 5 left; celebrated
    // The experience press used up all 40, so targets are added again. Space at level 2 costs 50 /
    // 2 = 25, which leaves 5 to be found after the restart.
    record.AmountDestroyedTargets = 30;
    ASSERT_EQ(Press(kSpaceButton), Sounds{"UpClick"});  // 25 at level 2
    const Tarnbolt::HangarData hangar = record;
    // Sent before the game is destroyed, so that the state is stored while its objects still
    // exist.
    game->scene.SendApplicationPause(true);

    // The old game is gone before the new one is built, so the values below can only come from
    // what was saved.
    game.reset();
    game.emplace();
    play.emplace(*game);
    play->Loaded();
    // Gives the loaded hangar some frames to put its tank and flags back before they are checked.
    game->RunFor(0.5);
    const auto& again = *First().HangarData;
    EXPECT_EQ(again.Level, hangar.Level);
    EXPECT_EQ(again.XpLevel, hangar.XpLevel);
    EXPECT_EQ(again.AmountSpaceTargets, hangar.AmountSpaceTargets);
    EXPECT_EQ(again.AmountDestroyedTargets, hangar.AmountDestroyedTargets);
    // Level 2 shows the first two flags, so index 1 is on and index 2 is off.
    EXPECT_TRUE(First().Decorations[1]->ActiveSelf());
    EXPECT_FALSE(First().Decorations[2]->ActiveSelf());
    // An assertion, because Upgrades follows this pointer next and would crash if the tank had not
    // come back.
    ASSERT_TRUE(First().TankControl);
    const UpgrateTankData& u = Upgrades(First());
    EXPECT_EQ(u.MoneyAddLevel, 1);
    EXPECT_EQ(u.ReloadGunLevel, 2);
    EXPECT_EQ(u.GunSpreadLevel, 1);
    EXPECT_FLOAT_EQ(u.MoneyAdd, tank.MoneyAdd);
    EXPECT_FLOAT_EQ(u.ReloadGun, tank.ReloadGun);
    EXPECT_FLOAT_EQ(u.GunSpread, tank.GunSpread);
    EXPECT_FLOAT_EQ(u.ReloadGunPrice, tank.ReloadGunPrice);
    // The tier is compared along with the price, as the mantissa alone does not fix the amount.
    EXPECT_EQ(u.ReloadGunTierPrice, tank.ReloadGunTierPrice);
    EXPECT_TRUE(First().TankControl->TankData->IsAutoShoot);
    // Finally the panel itself is opened on the restored tank, to show that it reads the loaded
    // record.
    OpenTankPanel();
    EXPECT_EQ(Text(std::string(kTankWindow) + "ReloadRow/Info/ReloadGunLevelText"), "Level 2");
}

}  // namespace
