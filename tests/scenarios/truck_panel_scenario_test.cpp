// The truck upgrade panel and the truck boost in the running game: the open button on the main
// screen, the four purchases with their limits and prices, upgrades reaching the next truck and the
// next start, and the boost switching the truck on the road and back.
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "persistence/DataManager.h"
#include "persistence/TargetDriverData.h"
#include "presentation/MoveCamera.h"
#include "supply/TargetDriver.h"
#include "supply/TargetDriverSetting.h"
#include "supply/TargetManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Scenario::GameRun;
using Scenario::PanelPlay;
using Sounds = std::vector<std::string>;
using Tarnbolt::TargetDriverData;
using Tarnbolt::TargetManager;

// Scene paths, matched against the object tree when a test looks one up, so renaming an object in
// the content breaks the lookups here.
constexpr const char* kOpenButton = "ScreenButtons/BoostButtons/OpenTruckPanelButton";
constexpr const char* kBoostButton = "ScreenButtons/BoostButtons/TargetDriverButton";
constexpr const char* kPanel = "ScreenButtons/TargetDriverPanel";
// These are std::string so that row names can be appended with +. kWindow has to be defined before
// the four button paths, which are built from it when the program starts.
const std::string kWindow = "ScreenButtons/TargetDriverPanel/Window/";
const std::string kSpeed = kWindow + "SpeedRow/UpgrateSpeedButton";
const std::string kDelay = kWindow + "DelayRow/UpgrateDealySpawnButton";
const std::string kLoad = kWindow + "LoadRow/UpgrateAmountTargetsButton";
const std::string kUnload = kWindow + "UnloadRow/UpgrateUnloadTimeTargetsButton";

// The record is reached through GameManager::Instance on every call and nothing is cached, so
// after a restart the same helpers read the new game's manager.
TargetManager& Supply() { return *Tarnbolt::GameManager::Instance->TargetManager; }
TargetDriverData& Truck() { return *Supply().targetDriverData; }
// This is the mantissa only, without its tier: 1 K reads as 1 and 500 as 500. Two readings can be
// compared only while the tier is known.
float PlayWallet() { return PanelPlay::Wallet().Money; }
// Null while no truck is out, for instance between the removal of one truck and the arrival of the
// next, so tests wait for or assert a truck before using it.
Tarnbolt::TargetDriver* TruckOnTheRoad() {
    return Supply().instanceTargetDriver ? Supply().instanceTargetDriver->GetComponent<Tarnbolt::TargetDriver>()
                                         : nullptr;
}

// The silent output is installed in the initialiser list, before Start() builds the first game.
// The device is declared first and so outlives every game, which lets a second game in the same
// test start on what the first one left. The play helper is declared after the game it drives and
// is destroyed before it.
class TruckPanelScenario : public ::testing::Test {
protected:
    TruckPanelScenario() : sounds(Engine::AudioSystem::UseSilentOutput()) { Start(); }
    // Used for the first start and again for a restart. The helper is built on the game object, so
    // it has to be replaced each time the game is.
    void Start() {
        game.emplace();
        play.emplace(*game);
        play->Loaded();
    }
    std::string Text(const std::string& path) { return game->Object(path).GetComponent<Engine::Label>()->Text(); }
    std::string Caption(const std::string& button) { return Text(button + "/Caption"); }
    // Clearing first leaves only the clips played by this tap. Tests compare the whole list, so an
    // extra or missing sound fails them as well as a wrong one.
    Sounds Press(const std::string& button) {
        sounds.Clear();
        play->Tap(button);
        return sounds.PlayedClips();
    }

    Scenario::Device device;
    Engine::SilentAudioOutput& sounds;
    std::optional<GameRun> game;
    std::optional<PanelPlay> play;
};

TEST_F(TruckPanelScenario, TheMainScreenButtonOpensThePanelOnTheSharedRecordWithItsValuesAndPrices) {
    auto& panel = *Supply().targetDriverSetting;
    EXPECT_EQ(panel.targetDriverData, Supply().targetDriverData) << "one record for the manager and the panel";
    EXPECT_FALSE(game->Object(kPanel).ActiveSelf());
    // The values are changed before the panel is opened, so the texts below show that it reads the
    // shared record on opening.
    Truck().Speed = 2.5f;
    Truck().DealySpawn = 6;
    Truck().AmountTargets = 3;
    EXPECT_EQ(Press(kOpenButton), Sounds{"Click"});
    EXPECT_TRUE(game->Object(kPanel).ActiveInHierarchy());
    EXPECT_FALSE(Tarnbolt::MoveCamera::IsActiveCamera());
    EXPECT_EQ(Text(kWindow + "SpeedRow/Info/SpeedText"), "Speed: 2.50");
    EXPECT_EQ(Text(kWindow + "DelayRow/Info/DealySpawnText"), "Delay Spawn: 6.00");
    EXPECT_EQ(Text(kWindow + "LoadRow/Info/AmountTargetsText"), "Amount Targets: 3");
    EXPECT_EQ(Text(kWindow + "UnloadRow/Info/UnloadTimeTargetsText"), "Unload Time Targets: 1.00");
    // A caption is the amount, a space and the tier's suffix. Below 1 K there is no suffix, which
    // leaves the trailing space.
    EXPECT_EQ(Caption(kSpeed), "500 ");
    EXPECT_EQ(Caption(kLoad), "800 ");

    // 1 K in a fresh wallet: one speed upgrade, then the second (800) is refused.
    EXPECT_EQ(Press(kSpeed), Sounds{"UpClick"});
    // The sale takes 500 from 1 K, so the wallet drops a tier and its mantissa reads 500. The
    // price grows by 1.6 to 800, more than what is left.
    EXPECT_FLOAT_EQ(Truck().Speed, 2.5f + Supply().NextSpeedConst);
    EXPECT_FLOAT_EQ(PlayWallet(), 500);
    EXPECT_EQ(Caption(kSpeed), "800 ");
    EXPECT_EQ(Press(kSpeed), Sounds{"ClickFail"});
    EXPECT_FLOAT_EQ(Truck().Speed, 2.5f + Supply().NextSpeedConst);
    EXPECT_FLOAT_EQ(PlayWallet(), 500);

    EXPECT_EQ(Press(kWindow + "CloseButton"), Sounds{"Click"});
    EXPECT_FALSE(game->Object(kPanel).ActiveInHierarchy());
    EXPECT_TRUE(Tarnbolt::MoveCamera::IsActiveCamera());
}

TEST_F(TruckPanelScenario, TwoLoadUpgradesRaiseTheLoadByTwoAndThePriceByTwiceTheFactorSquared) {
    // 1 at tier 2 is 1 M, far above the 800 + 2 560 that the two upgrades cost.
    PanelPlay::Earn(1, 2);
    play->Tap(kOpenButton);
    const float factor = Supply().NextUpgratePriceConst;
    // Price and load are copied before the presses, because each purchase overwrites them in the
    // record.
    const float price = Truck().AmountTargetsPrice;  // 800 at tier 0
    const int load = Truck().AmountTargets;
    ASSERT_EQ(Press(kLoad), Sounds{"UpClick"});
    ASSERT_EQ(Press(kLoad), Sounds{"UpClick"});
    EXPECT_EQ(Truck().AmountTargets, load + 2);
    // 800 × 3.2 × 3.2 = 8 192, kept as 8.192 K.
    EXPECT_EQ(Truck().AmountTargetsPriceTier, 1);
    // The mantissa is scaled back by 1000 to undo the one tier it rose. Half a unit in 8 192
    // absorbs the float rounding.
    EXPECT_NEAR(Truck().AmountTargetsPrice * 1000, price * (2 * factor) * (2 * factor), 0.5);
    EXPECT_EQ(Text(kWindow + "LoadRow/Info/AmountTargetsText"), "Amount Targets: " + std::to_string(load + 2));
}

// One row of the limit table. The pointer to member lets a single loop drive either field of the
// record, and `after` is the expected value whether or not the sale goes through.
struct LimitCase {
    const char* name;
    float TargetDriverData::*value;
    float start;
    float step;
    const std::string* button;
    bool sold;
    float after;
};

TEST_F(TruckPanelScenario, TheDelayIsSoldDownFromHalfASecondAndTheUnloadTimeStopsAtAFifth) {
    // The limit is tested on the value before the purchase, not on the result. A delay of 0.5 is
    // sold down to 0.3, yet 0.4 is refused; an unload time of 0.3 is sold down to 0.1, yet 0.2 is
    // refused.
    const std::vector<LimitCase> cases = {
        {"delay at 0.5", &TargetDriverData::DealySpawn, 0.5f, 0.2f, &kDelay, true, 0.3f},
        {"delay at 0.6", &TargetDriverData::DealySpawn, 0.6f, 0.2f, &kDelay, true, 0.4f},
        {"delay at 0.4", &TargetDriverData::DealySpawn, 0.4f, 0.2f, &kDelay, false, 0.4f},
        {"unload at 0.3", &TargetDriverData::UnloadTimeTargets, 0.3f, 0.2f, &kUnload, true, 0.1f},
        {"unload at 0.2", &TargetDriverData::UnloadTimeTargets, 0.2f, 0.1f, &kUnload, false, 0.2f},
    };
    PanelPlay::Earn(1, 2);
    play->Tap(kOpenButton);
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both steps are set so that the row need not say which one its button uses.
        Supply().NextDealySpawnConst = c.step;
        Supply().NextUnloadTimeTargetsConst = c.step;
        // The panel stays open through the loop, so each press has to work from the record as it
        // is at that moment.
        Truck().*c.value = c.start;
        const float money = PlayWallet();
        EXPECT_EQ(Press(*c.button), Sounds{c.sold ? "UpClick" : "ClickFail"});
        EXPECT_NEAR(Truck().*c.value, c.after, 1e-5);
        if (!c.sold) {
            EXPECT_FLOAT_EQ(PlayWallet(), money) << "refused whatever the money";
        }
    }
}

TEST_F(TruckPanelScenario, UpgradesReachTheNextTruckAndTheNextStart) {
    PanelPlay::Earn(1, 2);
    play->BuildWithTank(0);
    // RunUntil takes an absolute scene time as its deadline, hence the current time plus 30.
    ASSERT_TRUE(game->RunUntil([] { return TruckOnTheRoad() != nullptr; }, game->scene.Time() + 30));
    const float roadSpeed = TruckOnTheRoad()->Speed;
    play->Tap(kOpenButton);
    for (const std::string* button : {&kSpeed, &kSpeed, &kDelay, &kLoad, &kUnload})
        ASSERT_EQ(Press(*button), Sounds{"UpClick"});
    // A copy, since it is compared with a later truck and then with the record of a second game,
    // after the first has been destroyed.
    const TargetDriverData upgraded = Truck();
    EXPECT_FLOAT_EQ(TruckOnTheRoad()->Speed, roadSpeed) << "the truck on the road keeps its values";
    // A Ref empties once its truck is removed; an address would not do, as the next truck may be
    // made where the last one was.
    const Engine::Ref<Engine::GameObject> first = Supply().instanceTargetDriver;
    // Both parts are needed: the first truck has to be gone, and there may be a gap before the
    // next one appears.
    ASSERT_TRUE(game->RunUntil([&] { return !first && TruckOnTheRoad(); }, game->scene.Time() + 120));
    EXPECT_FLOAT_EQ(TruckOnTheRoad()->Speed, upgraded.Speed);
    EXPECT_EQ(TruckOnTheRoad()->AmountTargets, upgraded.AmountTargets);
    EXPECT_FLOAT_EQ(TruckOnTheRoad()->UnloadTimeTargets, upgraded.UnloadTimeTargets);

    // The pause is sent while the game still exists, so that the upgrades are stored before it is
    // destroyed and the next start can load them.
    game->scene.SendApplicationPause(true);
    game.reset();
    Start();
    const TargetDriverData& again = Truck();
    // Manager, panel and DataManager must share one record again. With separate copies, an upgrade
    // bought in the panel would not reach the trucks or the next save.
    EXPECT_EQ(Supply().targetDriverSetting->targetDriverData, Supply().targetDriverData);
    EXPECT_EQ(Supply().targetDriverData, Tarnbolt::DataManager::targetDriver);
    EXPECT_FLOAT_EQ(again.Speed, upgraded.Speed);
    EXPECT_FLOAT_EQ(again.DealySpawn, upgraded.DealySpawn);
    EXPECT_EQ(again.AmountTargets, upgraded.AmountTargets);
    EXPECT_FLOAT_EQ(again.UnloadTimeTargets, upgraded.UnloadTimeTargets);
    EXPECT_FLOAT_EQ(again.SpeedPrice, upgraded.SpeedPrice);
    EXPECT_EQ(again.AmountTargetsPriceTier, upgraded.AmountTargetsPriceTier);
}

TEST_F(TruckPanelScenario, AWatchedAdvertisementSwitchesTheTruckOnTheRoadToItsBoostAndBackAfterTheBoostTime) {
    // Shortened so that the test can watch the boost run out.
    Supply().TruckBoostTime = 3;
    play->BuildWithTank(0);
    ASSERT_TRUE(game->RunUntil([] { return TruckOnTheRoad() != nullptr; }, game->scene.Time() + 30));
    play->WaitForAd();
    auto& button = *game->Object(kBoostButton).GetComponent<Engine::Button>();
    ASSERT_TRUE(button.Interactable());
    // The outcome is arranged before the tap that shows the advertisement. The tap alone must not
    // start the boost; that waits for the advertisement to finish.
    play->NextAdEnds(Engine::ShowResult::Finished);
    EXPECT_EQ(Press(kBoostButton), Sounds{"Click"});
    EXPECT_FALSE(Supply().isTruckBoost);
    ASSERT_TRUE(game->RunUntil([] { return Supply().isTruckBoost; }, game->scene.Time() + 30));
    const double started = game->scene.Time();
    ASSERT_NE(TruckOnTheRoad(), nullptr);
    // Unlike an upgrade, the boost changes the truck that is already driving.
    EXPECT_FLOAT_EQ(TruckOnTheRoad()->Speed, Supply().SpeedBoost);
    EXPECT_EQ(TruckOnTheRoad()->AmountTargets, Supply().AmountTargetsBoost);
    EXPECT_FALSE(button.Interactable());
    game->RunFor(1.5);
    // About 1.5 of the 3 seconds remain, shown in whole seconds.
    EXPECT_EQ(Caption(kBoostButton), "1s");

    ASSERT_TRUE(game->RunUntil([] { return !Supply().isTruckBoost; }, started + 10));
    // The flag is only seen once a frame at both ends, so the measured time may be off by a couple
    // of frames.
    EXPECT_NEAR(game->scene.Time() - started, 3, 2.5 * Scenario::kFrame);
    ASSERT_NE(TruckOnTheRoad(), nullptr);
    EXPECT_FLOAT_EQ(TruckOnTheRoad()->Speed, Truck().Speed);
    EXPECT_EQ(TruckOnTheRoad()->AmountTargets, Truck().AmountTargets);
    EXPECT_EQ(Caption(kBoostButton), "Turbo truck") << "the button's own caption is back";
    // The tap used up an advertisement, so the button can only be expected back once another is
    // ready.
    play->WaitForAd();
    EXPECT_TRUE(button.Interactable());
}

}  // namespace
