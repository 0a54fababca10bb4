// A first fight in the real window loop, played with the mouse: buy the first hangar, its first tank,
// and with targets in stock click the hangar's shoot area until a target dies. Each click fires; hits
// pay with a rising "$" text; the reload bar empties; the death leaves an explosion. Two frames are
// kept as pictures (when COMBAT_SCREENSHOTS names a folder, there): a bullet in flight with a "$"
// text, the reload bar half empty, and the explosion.
#include "scenarios/GameRun.h"

#include "combat/BarReload.h"
#include "combat/Bullet.h"
#include "combat/ShootArea.h"
#include "combat/TankControl.h"
#include "combat/Target.h"
#include "e2e/window_test_support.h"
#include "economy/MoneyManager.h"
#include "engine/sdl/WindowRunner.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "scenarios/WindowPlayer.h"
#include "supply/TargetSpawner.h"
#include "tanks/PreviewTank.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Tarnbolt::HangarContainer;
using WindowPlay::Player;

int TopLevel(Engine::Scene& scene, const std::string& name) {
    int count = 0;
    for (int i = 0; i < scene.Root().ChildCount(); ++i) count += scene.Root().Child(i).Name() == name;
    return count;
}
int BulletsInFlight(const Tarnbolt::TankControl& tank) {
    int count = 0;
    for (int i = 0; i < tank.FirePoint->ChildCount(); ++i)
        count += tank.FirePoint->Child(i).GetComponent<Tarnbolt::Bullet>() != nullptr;
    return count;
}

TEST(CombatWindow, ClicksOnTheShootAreaFireAndKillATargetThatLeavesAnExplosion) {
    WindowTest::ChooseDrivers();
    Scenario::Device device;
    Engine::Scene scene;
    auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
    auto hangar = [&]() -> HangarContainer& {
        return *scene.Find("HangarSpawnPoint")->Child(0).GetComponent<HangarContainer>();
    };
    auto tank = [&]() -> Tarnbolt::TankControl* {
        return scene.Find("HangarSpawnPoint")->ChildCount() > 0 ? hangar().TankControl.Get() : nullptr;
    };
    auto standing = [&] { return hangar().TargetPoint->ChildCount() > 0; };
    auto readyToFire = [&] { return tank() && standing() && !tank()->IsReload; };
    std::vector<Player::Move> moves = {
        {[] { return Tarnbolt::GameManager::Instance && Tarnbolt::GameManager::Instance->IsLoaded(); },
         [&]() -> Engine::GameObject& { return hangar().BuyHangarButton->Owner(); }},
        {[&] { return hangar().HangarData->IsBuilt; },
         [&]() -> Engine::GameObject& { return hangar().PreviewTankButton->Owner(); }},
        {[&] { return hangar().previewTank->tankData != nullptr; },
         [&]() -> Engine::GameObject& { return hangar().previewTank->BuyTankButton->Owner(); }},
    };
    // A Straw Dummy has 3 health: three clicks that hit kill it; two more for the next one.
    for (int click = 0; click < 5; ++click)
        moves.push_back({readyToFire, [&]() -> Engine::GameObject& { return hangar().ShootArea->Owner(); }});
    Player player(scene, moves);

    const char* keep = std::getenv("COMBAT_SCREENSHOTS");
    const std::filesystem::path pictures = keep ? std::filesystem::path(keep) : device.folder.Path();
    const std::string hitShot = (pictures / "combat-hit.png").string();
    const std::string reloadShot = (pictures / "combat-reload.png").string();
    const std::string deathShot = (pictures / "combat-explosion.png").string();
    bool targetsGiven = false, hitTaken = false, reloadTaken = false, deathTaken = false;
    int bulletsSeen = 0;
    double explosionSeen = -1;
    auto watch = [&] {
        Tarnbolt::TankControl* gun = tank();
        if (!gun) return;
        if (!targetsGiven) {
            // As the target shop and the truck will: one owned type, three in stock.
            auto owned = std::make_shared<Tarnbolt::TargetData>();
            owned->NameTarget = "Straw Dummy";
            hangar().HangarData->targetsData.push_back(owned);
            hangar().HangarData->AmountTargets = 3;
            hangar().targetSpawner->FindItem();
            gun->TankData->UpgrateData->GunSpread = 1;  // tight: every bullet hits
            targetsGiven = true;
        }
        bulletsSeen = std::max(bulletsSeen, BulletsInFlight(*gun));
        const float fill = hangar().barReload->FillBar->FillAmount();
        const bool texts = TopLevel(scene, "FloatingText") > 0;
        // A bullet on its way while the last hit's text still rises.
        if (!hitTaken && texts && BulletsInFlight(*gun) > 0)
            hitTaken = Engine::WriteScreenshot(scene, hitShot, 720, 1280);
        if (!reloadTaken && texts && fill > 0.4f && fill < 0.6f)
            reloadTaken = Engine::WriteScreenshot(scene, reloadShot, 720, 1280);
        // A few frames into the explosion, when its burst has spread.
        if (explosionSeen < 0 && TopLevel(scene, "Explosion") > 0) explosionSeen = scene.Time();
        if (!deathTaken && explosionSeen >= 0 && scene.Time() > explosionSeen + 0.15)
            deathTaken = Engine::WriteScreenshot(scene, deathShot, 720, 1280);
    };

    Engine::WindowOptions options;
    options.size = {360, 640};
    options.softwareRenderer = true;
    options.virtualClock = true;
    options.seconds = 90;  // a bound, should the player get stuck
    options.beforeEvents = [&](long) {
        player.Turn();
        watch();
    };
    int ran = 0;
    {
        [[maybe_unused]] WindowPlay::SdlLeaksIgnored ignored;
        ran = Engine::RunWindow(scene, options);
    }
    ASSERT_EQ(ran, 0);
    ASSERT_EQ(player.done(), moves.size());

    EXPECT_GE(bulletsSeen, 1) << "the clicks fired";
    // 1 K − 100 − 300, then five hits at the tank's pay: 300 × SetUpgratePriceConst ÷ DivisionMoneAddConst.
    const Tarnbolt::TankManager& tanks = *Tarnbolt::GameManager::Instance->TankManager;
    const float perHit = 300 * tanks.SetUpgratePriceConst / tanks.DivisionMoneAddConst;
    EXPECT_NEAR(Tarnbolt::MoneyManager::data->Money, 600 + 5 * perHit, 1e-3);
    EXPECT_EQ(hangar().HangarData->AmountDestroyedTargets, 1);
    EXPECT_EQ(hangar().HangarData->AmountTargets, 2);
    EXPECT_TRUE(hitTaken) << "a frame with a bullet and a \"$\" text";
    EXPECT_TRUE(reloadTaken) << "a frame with the reload bar half empty";
    EXPECT_TRUE(deathTaken) << "a frame with the explosion";
    for (const std::string& picture : {hitShot, reloadShot, deathShot}) {
        WindowTest::Png png(picture);
        EXPECT_TRUE(png.Loaded()) << picture;
    }
}

}  // namespace
