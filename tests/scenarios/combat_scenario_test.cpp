// Combat in the running game: the tank gun (presses, reloads, automatic fire, the boost, the
// scatter), bullets striking targets through the physics engine (payment, floating texts, damage,
// death, explosions) and each hangar's target spawner (owned types, stock). The shoot area is pressed
// through the screen and the user interface; everything else runs on the game's own loop.
#include "scenarios/GameRun.h"

#include "engine/core/FrameStepCeiling.h"

#include "combat/BarReload.h"
#include "combat/Bullet.h"
#include "combat/ShootArea.h"
#include "combat/TankControl.h"
#include "combat/Target.h"
#include "economy/MoneyManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/FrameStepCeiling.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/ui/Label.h"
#include "presentation/FloatingText.h"
#include "presentation/MoveCamera.h"
#include "supply/TargetManager.h"
#include "supply/TargetSpawner.h"
#include "tanks/PreviewTank.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Tarnbolt::HangarContainer;
using Tarnbolt::MoneyManager;
using Tarnbolt::TankControl;

constexpr const char* kStrawDummy = "Straw Dummy";  // the type a new hangar can own at once
constexpr const char* kBullseye = "Bullseye";       // tougher than the Straw Dummy

HangarContainer& FirstHangar(GameRun& game) {
    return *game.Object("HangarSpawnPoint").Child(0).GetComponent<HangarContainer>();
}
float Wallet() { return MoneyManager::data->Money; }

/// Bullets fired by one tank, seen frame by frame: each is counted once, with its flight angle.
class Shots {
public:
    explicit Shots(TankControl& tank) : tank_(tank) {}

    void Look() {
        Engine::GameObject& firePoint = *tank_.FirePoint;
        for (int i = 0; i < firePoint.ChildCount(); ++i) {
            auto* bullet = firePoint.Child(i).GetComponent<Tarnbolt::Bullet>();
            if (!bullet) continue;
            if (std::ranges::any_of(live_, [&](const auto& seen) { return seen.Get() == bullet; })) continue;
            live_.emplace_back(bullet);
            // The flight direction, which the tank's recoil does not turn.
            const Engine::Vector2 v = bullet->GetComponent<Engine::Rigidbody2D>()->Velocity();
            angles.push_back(std::atan2(v.y, v.x) * (1 / Engine::Mathf::Deg2Rad));
        }
        std::erase_if(live_, [](const auto& seen) { return !seen; });
    }
    int Count() const { return static_cast<int>(angles.size()); }
    int InFlight() {
        std::erase_if(live_, [](const auto& seen) { return !seen; });
        return static_cast<int>(live_.size());
    }

    std::vector<float> angles;

private:
    TankControl& tank_;
    std::vector<Engine::Ref<Tarnbolt::Bullet>> live_;
};

class CombatScenario : public ::testing::Test {
protected:
    CombatScenario() : sounds(Engine::AudioSystem::UseSilentOutput()) {}

    /// A fresh game whose first hangar is built and holds a bought tank (the first catalogue
    /// entry); its first reload has run out. The wallet holds 600 and a hit pays 10 (set here, so
    /// the amounts below do not follow the content's tuning).
    void StartWithTank() {
        ASSERT_TRUE(game.RunUntil([] { return Tarnbolt::GameManager::Instance->IsLoaded(); }));
        HangarContainer& hangar = FirstHangar(game);
        hangar.BuyHangarButton->Click();
        ASSERT_TRUE(game.RunUntil([&] { return hangar.HangarData->IsBuilt; }, 60));
        hangar.PreviewTank();
        game.RunFrame();
        hangar.BuyTank();
        game.RunFrame();
        ASSERT_TRUE(hangar.TankControl);
        tank = hangar.TankControl.Get();
        ASSERT_TRUE(game.RunUntil([&] { return !tank->IsReload; }, 60));
        ASSERT_NEAR(Wallet(), 600, 1e-3);
        const Tarnbolt::TankManager& tanks = *Tarnbolt::GameManager::Instance->TankManager;
        ASSERT_FLOAT_EQ(tank->TankData->UpgrateData->MoneyAdd,
                        300 * tanks.SetUpgratePriceConst / tanks.DivisionMoneAddConst);
        tank->TankData->UpgrateData->MoneyAdd = 10;
    }
    HangarContainer& Hangar() { return FirstHangar(game); }
    Tarnbolt::BarReload& Bar() { return *Hangar().barReload; }

    /// The hangar owns these target types (as after a purchase in the target shop) and has this stock.
    void GiveTargets(std::vector<std::string> names, int stock) {
        for (const std::string& name : names) {
            auto owned = std::make_shared<Tarnbolt::TargetData>();
            owned->NameTarget = name;
            Hangar().HangarData->targetsData.push_back(owned);
        }
        Hangar().HangarData->AmountTargets = stock;
        Hangar().targetSpawner->FindItem();
    }
    /// The health of a catalogue type, as the content gives it.
    static float CatalogueHealth(const std::string& name) {
        for (const auto& item : Tarnbolt::GameManager::Instance->TargetManager->targetItem)
            if (item->targetData->NameTarget == name) return item->targetData->Health;
        ADD_FAILURE() << "no catalogue type " << name;
        return 0;
    }
    /// The targets standing at the hangar's target point (a dead one is gone after its frame).
    std::vector<Tarnbolt::Target*> Standing() {
        std::vector<Tarnbolt::Target*> targets;
        Engine::GameObject& point = *Hangar().TargetPoint;
        for (int i = 0; i < point.ChildCount(); ++i)
            if (auto* t = point.Child(i).GetComponent<Tarnbolt::Target>()) targets.push_back(t);
        return targets;
    }
    /// Top-level objects of this name (floating texts and effect copies stand free of any parent).
    int TopLevel(const std::string& name) {
        int count = 0;
        Engine::GameObject& root = game.scene.Root();
        for (int i = 0; i < root.ChildCount(); ++i) count += root.Child(i).Name() == name;
        return count;
    }
    std::vector<std::string> FloatingTexts() {
        std::vector<std::string> texts;
        Engine::GameObject& root = game.scene.Root();
        for (int i = 0; i < root.ChildCount(); ++i) {
            if (root.Child(i).Name() == "FloatingText")
                texts.push_back(root.Child(i).GetComponent<Tarnbolt::FloatingText>()->Text->Text());
        }
        return texts;
    }
    /// A player's press on the hangar's shoot area, through the screen: the frame in which the finger
    /// goes down (the press is handled there) and the one in which it comes up.
    void PressShootArea() {
        char line[160];
        std::snprintf(line, sizeof line, "%.4f tap HangarSpawnPoint/Hangar/ShootArea\n",
                      game.scene.Time() + 0.5 * Scenario::kFrame);
        game.Play(line);
        game.RunFrame();
        game.RunFrame();
    }
    void RunWatching(double seconds, Shots& shots) {
        const long frames = static_cast<long>(seconds * Scenario::kFramesPerSecond + 0.5);
        for (long i = 0; i < frames; ++i) {
            game.RunFrame();
            shots.Look();
        }
    }
    int ShootClicks() const {
        const auto clips = sounds.PlayedClips();
        return static_cast<int>(std::ranges::count(clips, std::string("ShootClick")));
    }

    Device device;
    Engine::SilentAudioOutput& sounds;
    GameRun game;
    TankControl* tank = nullptr;
};

TEST_F(CombatScenario, APressOnTheShootAreaFiresAndStartsAFullReloadOnTheBar) {
    StartWithTank();
    Shots shots(*tank);
    PressShootArea();
    shots.Look();
    EXPECT_EQ(shots.Count(), 1);
    EXPECT_TRUE(tank->IsReload);
    const float reload = tank->TankData->UpgrateData->ReloadGun;
    EXPECT_FLOAT_EQ(Bar().Value, reload);
    EXPECT_NEAR(Bar().FillBar->FillAmount(), 1, 0.05);
    // The bar empties linearly over the reload.
    game.RunFor(reload / 2);
    EXPECT_NEAR(Bar().FillBar->FillAmount(), 0.5, 0.05);
    ASSERT_TRUE(game.RunUntil([&] { return !tank->IsReload; }, game.scene.Time() + reload));
    EXPECT_FLOAT_EQ(Bar().FillBar->FillAmount(), 0);
    // Without automatic fire nothing more happens until the next press.
    RunWatching(3 * reload, shots);
    EXPECT_EQ(shots.Count(), 1);
}

TEST_F(CombatScenario, APressWithHalfASecondOfReloadLeftEndsItOnTheBarsNextStepWithoutFiring) {
    StartWithTank();
    Shots shots(*tank);
    PressShootArea();
    shots.Look();
    ASSERT_EQ(shots.Count(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return Bar().Amount <= 0.5f; }, game.scene.Time() + 5));
    sounds.Clear();
    PressShootArea();
    shots.Look();
    EXPECT_EQ(shots.Count(), 1) << "a press during a reload fires nothing";
    EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"ShootClick"});
    EXPECT_LE(Bar().Amount, -0.5f + 1e-3f);
    EXPECT_FALSE(tank->IsReload) << "the bar's step at the end of the press's frame ends the reload";
    EXPECT_FLOAT_EQ(Bar().FillBar->FillAmount(), 0);
    // Ready: the next press fires.
    PressShootArea();
    shots.Look();
    EXPECT_EQ(shots.Count(), 2);
}

TEST_F(CombatScenario, ThreeQuickPressesOnATwoAndAHalfSecondReloadLeaveAboutMinusHalfASecond) {
    StartWithTank();
    tank->TankData->UpgrateData->ReloadGun = 2.5f;
    Shots shots(*tank);
    PressShootArea();
    for (int press = 0; press < 3; ++press) PressShootArea();
    shots.Look();
    EXPECT_EQ(shots.Count(), 1);
    EXPECT_EQ(ShootClicks(), 3);
    // 2.5 s less three presses and the few frames that have run since the shot.
    EXPECT_LT(Bar().Amount, -0.5f);
    EXPECT_GT(Bar().Amount, -0.5f - 10 * Scenario::kFrame);
    EXPECT_FLOAT_EQ(Bar().FillBar->FillAmount(), 0);
    EXPECT_FALSE(tank->IsReload);
}

TEST_F(CombatScenario, AutomaticFireStartsOnlyOnceTheRecordAllowsItAndThenFiresAtEveryReloadEnd) {
    StartWithTank();
    const float reload = 1.0f;
    tank->TankData->UpgrateData->ReloadGun = reload;
    Shots shots(*tank);
    RunWatching(5, shots);
    EXPECT_EQ(shots.Count(), 0) << "no automatic fire before IsAutoShoot";

    tank->TankData->IsAutoShoot = true;  // as the first reload upgrade does
    RunWatching(10.02, shots);
    // The first shot at once, then one per reload (plus the frame in which it is seen to end).
    EXPECT_GE(shots.Count(), 9);
    EXPECT_LE(shots.Count(), 11);
}

TEST_F(CombatScenario, ABoostFiresEveryFifthOfASecondWithoutAutomaticFireAndFallsBackAfter) {
    StartWithTank();
    ASSERT_FALSE(tank->TankData->IsAutoShoot);
    Tarnbolt::GameManager::Instance->TankManager->BoostTime = 3;
    Shots shots(*tank);
    tank->StartBoostTimer();
    shots.Look();
    EXPECT_EQ(shots.Count(), 1) << "the boost fires at once";
    EXPECT_TRUE(tank->isShootBoost);
    EXPECT_FLOAT_EQ(Bar().Value, TankControl::BoostReload);
    RunWatching(3.1, shots);
    // A 0.2 s reload is counted in frames: a shot every 13 frames or so.
    EXPECT_GE(shots.Count(), 13);
    EXPECT_LE(shots.Count(), 16);
    EXPECT_FALSE(tank->isShootBoost);

    const int atTheEnd = shots.Count();
    RunWatching(5, shots);
    EXPECT_EQ(shots.Count(), atTheEnd) << "back to firing on presses";
    PressShootArea();
    shots.Look();
    EXPECT_EQ(shots.Count(), atTheEnd + 1);
}

TEST_F(CombatScenario, ABoostDuringALongReloadCancelsItAndFiresAtOnce) {
    StartWithTank();
    tank->TankData->UpgrateData->ReloadGun = 30;
    Shots shots(*tank);
    PressShootArea();
    shots.Look();
    game.RunFor(1);
    ASSERT_TRUE(tank->IsReload);
    tank->StartBoostTimer();
    shots.Look();
    EXPECT_EQ(shots.Count(), 2);
    EXPECT_FLOAT_EQ(Bar().Value, TankControl::BoostReload);
}

TEST_F(CombatScenario, ABoostTimeOfZeroEndsTheBoostInTheCallThatStartedIt) {
    StartWithTank();
    Tarnbolt::GameManager::Instance->TankManager->BoostTime = 0;
    struct Case {
        bool autoShoot;
        int shotsInTheCall;  // the boost's first shot; with automatic fire, a second one at once
        bool reloading;      // after the call
    };
    for (const Case c : {Case{false, 1, false}, Case{true, 2, true}}) {
        SCOPED_TRACE(c.autoShoot ? "with automatic fire" : "without automatic fire");
        tank->TankData->IsAutoShoot = c.autoShoot;
        Shots shots(*tank);
        ASSERT_TRUE(game.RunUntil([&] { return shots.InFlight() == 0 && tank->FirePoint->ChildCount() <= 1; },
                                  game.scene.Time() + 5));
        const int before = tank->FirePoint->ChildCount();
        tank->StartBoostTimer();
        // Every bullet of the call is still a child of the fire point.
        EXPECT_EQ(tank->FirePoint->ChildCount() - before, c.shotsInTheCall);
        EXPECT_FALSE(tank->isShootBoost);
        EXPECT_EQ(tank->IsReload, c.reloading);
        if (c.reloading)
            EXPECT_FLOAT_EQ(Bar().Value, tank->TankData->UpgrateData->ReloadGun) << "the second shot reloads unboosted";
        else
            EXPECT_FLOAT_EQ(Bar().Amount, 0) << "ready without the boost";
    }
}

TEST_F(CombatScenario, EveryBulletFliesWithinFiveDegreesWhileTheSpreadIsAtMostOne) {
    StartWithTank();
    tank->TankData->IsAutoShoot = true;
    tank->TankData->UpgrateData->ReloadGun = 0.05f;
    struct Case {
        float spread;
        float widest;  // no bullet flies wider
        bool wideOnesCome;
    };
    for (const Case c : {Case{1, 5, false}, Case{0.3f, 5, false}, Case{4, 25, true}}) {
        SCOPED_TRACE("GunSpread " + std::to_string(c.spread));
        tank->TankData->UpgrateData->GunSpread = c.spread;
        Shots shots(*tank);
        RunWatching(8, shots);
        ASSERT_GE(shots.Count(), 80);
        const auto [low, high] = std::ranges::minmax(shots.angles);
        EXPECT_GE(low, -c.widest - 1e-3);
        EXPECT_LE(high, c.widest + 1e-3);
        const bool wide = std::ranges::any_of(shots.angles, [](float a) { return std::fabs(a) > 5.001f; });
        EXPECT_EQ(wide, c.wideOnesCome);
    }
}

TEST_F(CombatScenario, ATargetOfHealthThreePaysThreeTimesAndDiesOnTheThirdHit) {
    StartWithTank();
    tank->TankData->UpgrateData->GunSpread = 1;  // every bullet within ±5°: every one hits
    GiveTargets({kStrawDummy}, 2);
    ASSERT_TRUE(game.RunUntil([&] { return Standing().size() == 1; }, game.scene.Time() + 5));
    Engine::Ref<Tarnbolt::Target> target = Standing().front();
    EXPECT_FLOAT_EQ(target->Health, 3);
    EXPECT_EQ(target->targetSpawner.Get(), Hangar().targetSpawner.Get());

    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        ASSERT_TRUE(game.RunUntil([&] { return !tank->IsReload; }, game.scene.Time() + 5));
        const int texts = TopLevel("FloatingText");
        PressShootArea();
        ASSERT_TRUE(game.RunUntil([&] { return Wallet() > 600 + 10 * (hit - 1) + 1e-3; }, game.scene.Time() + 2));
        EXPECT_NEAR(Wallet(), 600 + 10 * hit, 1e-3);
        EXPECT_EQ(TopLevel("FloatingText"), texts + 1);
        EXPECT_EQ(FloatingTexts().back(), "$10 ");
        if (hit < 3) {
            ASSERT_TRUE(target);
            EXPECT_FLOAT_EQ(target->Health, 3 - hit);
            EXPECT_EQ(Hangar().HangarData->AmountDestroyedTargets, 0);
        }
    }
    game.RunFrame();
    EXPECT_FALSE(target) << "dead and removed";
    EXPECT_EQ(Hangar().HangarData->AmountDestroyedTargets, 1);
    EXPECT_EQ(Hangar().HangarData->AmountTargets, 1);
    EXPECT_EQ(game.Object("HangarSpawnPoint/Hangar/AmountDestroyedTargetsText").GetComponent<Engine::Label>()->Text(),
              "1");
    EXPECT_EQ(TopLevel("Explosion"), 1) << "the death leaves its explosion";
    // The stock left brings the next one after the spawner's delay.
    game.RunFor(Hangar().targetSpawner->delaySpawn + 0.1);
    EXPECT_EQ(Standing().size(), 1u);
}

TEST_F(CombatScenario, AtTheLongestFrameTheGunFiresEveryBulletStrikesOrGoesAndTheBoostEndsOnTime) {
    StartWithTank();
    tank->TankData->UpgrateData->GunSpread = 1;  // every bullet within ±5°: every one hits
    tank->TankData->UpgrateData->ReloadGun = 1;
    GiveTargets({kStrawDummy}, 1);
    ASSERT_TRUE(game.RunUntil([&] { return Standing().size() == 1; }, game.scene.Time() + 5));
    Standing().front()->Health = 1e6f;  // it stands through the run: every bullet has it to strike
    tank->TankData->IsAutoShoot = true;
    Tarnbolt::GameManager::Instance->TankManager->BoostTime = 3;
    Shots shots(*tank);
    tank->StartBoostTimer();
    shots.Look();
    const double boostEnds = game.scene.Time() + 3;
    double boostSeenEnded = 0;
    const float start = Wallet();
    while (game.scene.Time() < boostEnds + 10) {
        game.RunFrameOf(Engine::kMaxFrameStep * 4);  // a stall: the frame covers the ceiling
        shots.Look();
        if (boostSeenEnded == 0 && !tank->isShootBoost) boostSeenEnded = game.scene.Time();
    }
    EXPECT_NEAR(boostSeenEnded, boostEnds, Engine::kMaxFrameStep + 1e-3)
        << "the countdown ends within a frame of its time";
    // Boosted, a shot a frame at most (a reload shorter than a frame waits for the next one); then one
    // a second.
    EXPECT_GE(shots.Count(), 3 / 0.5 + 9);
    EXPECT_LE(shots.Count(), 3 / Engine::kMaxFrameStep + 11 + 1);
    tank->TankData->IsAutoShoot = false;  // the shots in flight land; no more are fired after the next
    RunWatching(2, shots);
    EXPECT_EQ(shots.InFlight(), 0) << "no bullet flies on for ever";
    const float earned = Wallet() - start;
    EXPECT_NEAR(earned, 10.0f * static_cast<float>(shots.Count()), 1e-3f) << "every bullet struck and paid";
}

TEST_F(CombatScenario, DoubleMoneyPaysAndShowsTwiceTheMoneyPerHitAtTheSameTier) {
    StartWithTank();
    tank->TankData->UpgrateData->GunSpread = 1;
    struct Case {
        float moneyAdd;
        int tier;
        std::string text;
        float walletGain;  // at tier 0
    };
    // 600 in the wallet; 600 at tier 1 is 600 K: the wallet moves up to that tier.
    const std::vector<Case> cases = {{10, 0, "$20 ", 20}, {600, 1, "$1.20 M", 0}};
    GiveTargets({kBullseye}, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tank->TankData->UpgrateData->MoneyAdd = c.moneyAdd;
        tank->TankData->UpgrateData->MoneyAddTier = c.tier;
        MoneyManager::instance->isX2Money = true;
        ASSERT_TRUE(game.RunUntil([&] { return Standing().size() == 1 && !tank->IsReload; }, game.scene.Time() + 5));
        const float before = Wallet();
        const int beforeTier = MoneyManager::data->MoneyTier;
        const std::size_t textsBefore = FloatingTexts().size();
        PressShootArea();
        ASSERT_TRUE(game.RunUntil([&] { return FloatingTexts().size() > textsBefore; }, game.scene.Time() + 2));
        EXPECT_EQ(FloatingTexts().back(), c.text);
        if (c.tier == 0) {
            EXPECT_NEAR(Wallet(), before + c.walletGain, 1e-3);
        } else {
            // 1.2 M paid onto a wallet of a few hundred at tier 0.
            EXPECT_EQ(MoneyManager::data->MoneyTier, 2);
            EXPECT_NEAR(Wallet(), 1.2f, 1e-3);
            EXPECT_EQ(beforeTier, 0);
        }
    }
}

TEST_F(CombatScenario, APreviewTanksBulletsStrikeButPayAndDamageNothing) {
    ASSERT_TRUE(game.RunUntil([] { return Tarnbolt::GameManager::Instance->IsLoaded(); }));
    HangarContainer& hangar = Hangar();
    hangar.BuyHangarButton->Click();
    ASSERT_TRUE(game.RunUntil([&] { return hangar.HangarData->IsBuilt; }, 60));
    GiveTargets({kStrawDummy}, 1);
    hangar.PreviewTank();
    game.RunFrame();
    TankControl& preview = *hangar.ShootArea->TankControl;
    ASSERT_FALSE(preview.TankData->IsBought);
    preview.TankData->UpgrateData->GunSpread = 1;
    ASSERT_TRUE(game.RunUntil([&] { return Standing().size() == 1 && !preview.IsReload; }, game.scene.Time() + 5));
    const float before = Wallet();
    Shots shots(preview);
    PressShootArea();
    shots.Look();
    ASSERT_EQ(shots.Count(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return shots.InFlight() == 0; }, game.scene.Time() + 3));
    EXPECT_FLOAT_EQ(Standing().front()->Health, 3);
    EXPECT_FLOAT_EQ(Wallet(), before);
    EXPECT_TRUE(FloatingTexts().empty());
    EXPECT_EQ(TopLevel("HitSparks"), 0);
}

TEST_F(CombatScenario, ABulletThatHitsNothingGoesAfterItsDestroyTimeAndTheBulletStopTakesMisses) {
    StartWithTank();
    Shots shots(*tank);
    // Behind where the targets stand, the hangar's bullet stop (a trigger) takes every miss.
    PressShootArea();
    shots.Look();
    ASSERT_EQ(shots.Count(), 1);
    const double fired = game.scene.Time();
    ASSERT_TRUE(game.RunUntil([&] { return shots.InFlight() == 0; }, fired + 2));
    EXPECT_LT(game.scene.Time() - fired, 1.0);
    EXPECT_NEAR(Wallet(), 600, 1e-3);
    EXPECT_TRUE(FloatingTexts().empty());

    // Without the bullet stops (the next hangar's too), nothing stops it before its 2 seconds.
    Engine::GameObject& row = game.Object("HangarSpawnPoint");
    for (int i = 0; i < row.ChildCount(); ++i) row.Child(i).Find("BulletStop")->SetActive(false);
    game.RunUntil([&] { return !tank->IsReload; }, game.scene.Time() + 5);
    PressShootArea();
    shots.Look();
    ASSERT_EQ(shots.Count(), 2);
    game.RunFor(1.95);
    EXPECT_EQ(shots.InFlight(), 1);
    game.RunFor(0.1);
    EXPECT_EQ(shots.InFlight(), 0);
}

TEST_F(CombatScenario, AHangarThatOwnsNoTypeNeverPlacesATargetUntilItAcquiresOne) {
    StartWithTank();
    Hangar().HangarData->AmountTargets = 3;
    game.RunFor(10);
    EXPECT_TRUE(Standing().empty());
    GiveTargets({kStrawDummy}, 3);
    game.RunFor(Hangar().targetSpawner->delaySpawn + 2 * Scenario::kFrame);
    ASSERT_EQ(Standing().size(), 1u);
    EXPECT_FLOAT_EQ(Standing().front()->Health, 3) << "the catalogue type's health";
}

TEST_F(CombatScenario, EachDeathBringsTheNextTargetAfterTheDelayWhileStockLasts) {
    StartWithTank();
    // The stock is the test's own: the truck on the road leaves and no other comes.
    Tarnbolt::GameManager::Instance->TargetManager->targetDriverData->DealySpawn = 1e6f;
    ASSERT_TRUE(game.RunUntil([&] { return TopLevel("Truck") == 0; }, game.scene.Time() + 60));
    tank->TankData->UpgrateData->GunSpread = 1;
    tank->TankData->IsAutoShoot = true;
    tank->TankData->UpgrateData->ReloadGun = 0.3f;
    const float delay = Hangar().targetSpawner->delaySpawn;
    struct Case {
        int stock;
    };
    for (const Case c : {Case{1}, Case{5}}) {
        SCOPED_TRACE("stock " + std::to_string(c.stock));
        Hangar().HangarData->AmountDestroyedTargets = 0;
        GiveTargets({kStrawDummy}, c.stock);
        for (int death = 1; death <= c.stock; ++death) {
            ASSERT_TRUE(game.RunUntil([&] { return Standing().size() == 1; }, game.scene.Time() + delay + 1));
            const int stock = Hangar().HangarData->AmountTargets;
            EXPECT_EQ(stock, c.stock - death + 1) << "placing a target takes nothing off the stock";
            ASSERT_TRUE(game.RunUntil([&] { return Standing().empty(); }, game.scene.Time() + 10));
            const double died = game.scene.Time();
            EXPECT_EQ(Hangar().HangarData->AmountTargets, stock - 1);
            EXPECT_EQ(Hangar().HangarData->AmountDestroyedTargets, death);
            if (death < c.stock) {
                ASSERT_TRUE(game.RunUntil([&] { return Standing().size() == 1; }, died + delay + 1));
                EXPECT_NEAR(game.scene.Time() - died, delay, 2 * Scenario::kFrame);
            }
        }
        EXPECT_EQ(Hangar().HangarData->AmountTargets, 0);
        game.RunFor(5);
        EXPECT_TRUE(Standing().empty()) << "the spawner waits for stock";
    }
    // A package unloaded into the hangar: the waiting spawner goes on.
    Hangar().HangarData->AmountTargets = 1;
    game.RunFor(delay + 2 * Scenario::kFrame);
    EXPECT_EQ(Standing().size(), 1u);
}

TEST_F(CombatScenario, TwoOwnedTypesBothComeUpAtAboutTheSameRate) {
    StartWithTank();
    GiveTargets({kStrawDummy, kBullseye}, 1000);
    const int placements = 300;
    // Each start of the spawner places one target; the health tells the types apart.
    for (int i = 0; i < placements; ++i) Hangar().targetSpawner->SpawnTarget();
    game.RunFor(Hangar().targetSpawner->delaySpawn + 0.1);
    const float straw = CatalogueHealth(kStrawDummy);
    const float bullseye = CatalogueHealth(kBullseye);
    ASSERT_NE(straw, bullseye);
    std::map<float, int> byHealth;
    for (Tarnbolt::Target* t : Standing()) ++byHealth[t->Health];
    ASSERT_EQ(byHealth.size(), 2u);
    EXPECT_EQ(byHealth[straw] + byHealth[bullseye], placements + 1);  // and the one the set-up placed
    EXPECT_GT(byHealth[straw], 110);
    EXPECT_GT(byHealth[bullseye], 110);
}

TEST_F(CombatScenario, EffectCopiesDoNotPileUpOverALongBoostedRun) {
    StartWithTank();
    tank->TankData->UpgrateData->GunSpread = 4;  // some shots miss into the bullet stop
    Tarnbolt::GameManager::Instance->TankManager->BoostTime = 600;
    GiveTargets({kStrawDummy}, 100000);
    tank->StartBoostTimer();
    game.RunFor(20);
    const int early = game.scene.ObjectCount();
    const int destroyedEarly = Hangar().HangarData->AmountDestroyedTargets;
    game.RunFor(100);
    EXPECT_GT(Hangar().HangarData->AmountDestroyedTargets, destroyedEarly + 50);
    // Sparks, explosions, texts and bullets come and go; their number stays within a small band.
    EXPECT_LE(game.scene.ObjectCount(), early + 15);
    EXPECT_LE(TopLevel("HitSparks"), 5);
    EXPECT_LE(TopLevel("Explosion"), 2);
}

}  // namespace

namespace {

TEST_F(CombatScenario, AShotPlaysFireOnTheTankKicksItsBarrelBackAndFlashesAtTheMuzzle) {
    StartWithTank();
    Engine::GameObject& barrel = *tank->Owner().Find("Turret/Barrel");
    auto* barrelAnimator = barrel.GetComponent<Engine::Animator>();
    auto* flash = tank->Owner().Find("Turret/Barrel/FirePoint/MuzzleFlash")->GetComponent<Engine::ParticleSystem>();
    ASSERT_TRUE(barrelAnimator && flash);
    const Engine::Vector3 rest = barrel.LocalPosition();
    EXPECT_EQ(tank->Anim->CurrentState(), "");

    PressShootArea();
    EXPECT_EQ(tank->Anim->CurrentState(), "fire");
    EXPECT_EQ(barrelAnimator->CurrentState(), "fire");
    EXPECT_LT(barrel.LocalPosition().x, rest.x) << "the barrel kicked back";
    EXPECT_GT(flash->ParticleCount(), 0) << "the muzzle flashed";

    game.RunFor(0.5);
    EXPECT_NEAR(barrel.LocalPosition().x, rest.x, 1e-4f) << "and came back";
    EXPECT_EQ(flash->ParticleCount(), 0);
}

TEST_F(CombatScenario, FarFromTheViewTheReloadRunsOnButTheBarsFillWaitsUntilItIsNearAgain) {
    StartWithTank();
    PressShootArea();
    const float reload = tank->TankData->UpgrateData->ReloadGun;
    ASSERT_GT(reload, 1.5f);
    Engine::GameObject& view = Engine::Camera::Main()->Owner();
    const Engine::Vector3 inView = view.Position();
    Tarnbolt::MoveCamera::SetActiveCamera(false);  // camera control would bring the view back within its limits
    view.SetPosition(inView + Engine::Vector3{2000, 0, 0});
    game.RunFrame();
    ASSERT_FALSE(Engine::Camera::NearMainView(Bar().Owner().Position())) << "the camera stays where it was put";
    const float leftAt = Bar().FillBar->FillAmount();
    game.RunFor(1);
    EXPECT_FLOAT_EQ(Bar().FillBar->FillAmount(), leftAt);
    EXPECT_LT(Bar().Amount, reload - 1) << "the reload runs on";
    view.SetPosition(inView);
    game.RunFrame();
    EXPECT_FLOAT_EQ(Bar().FillBar->FillAmount(), Bar().Amount / Bar().Value);
    ASSERT_TRUE(game.RunUntil([&] { return !tank->IsReload; }, game.scene.Time() + reload));
}

}  // namespace
