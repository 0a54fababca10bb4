// A save written after the player has bought upgrades on every panel reads in BinaryFormatter as the
// same graph, with every upgraded value: the tank's levels, values and prices, the hangar's level,
// experience and target space, the truck's values and prices.

#include "Peer.h"

#include "hangars/HangarManager.h"
#include "persistence/DataManager.h"
#include "persistence/GraphDump.h"
#include "persistence/SaveReader.h"
#include "persistence/TargetDriverData.h"
#include "platform/Files.h"
#include "scenarios/PanelPlay.h"
#include "supply/TargetManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarnbolt {
namespace {

// The panels are played inside a block, and the three records are copied out before the run ends.
// The file is then checked twice: our reader's graph against those copies, and the peer's dump
// against our dump of that same graph. Literal expected values stand beside the comparisons, so a
// wrong value that two sides agree on is still noticed.
TEST(PeerGame, ASaveMadeAfterUpgradesOnEveryPanelReadsThereWithEveryUpgradedValue) {
    // Skips before any device or game is set up, with the missing part of the peer as the message.
    if (std::string missing = Testing::PeerMissing(); !missing.empty()) GTEST_SKIP() << missing;
    Scenario::Device device;
    TankData tank;
    HangarData hangar;
    TargetDriverData truck;
    {
        Scenario::GameRun game;
        Scenario::PanelPlay play(game);
        play.Loaded();
        Scenario::PanelPlay::Earn(1, 2);
        play.BuildWithTank(0);
        play.Tap("HangarSpawnPoint/Hangar/UpgrateTankButton");
        // The reload row is tapped twice, so ReloadGunLevel ends at 2 while the money and spread
        // levels end at 1.
        for (const char* row : {"MoneyRow/MoneyAddUpgrateButton", "ReloadRow/ReloadGunUpgrateButton",
                                "ReloadRow/ReloadGunUpgrateButton", "SpreadRow/GunSpreadUpgrateButton"})
            play.Tap(std::string("UpgradeCanvas/TankSettingPanel/Window/") + row);
        play.Tap("UpgradeCanvas/TankSettingPanel/Window/CloseButton");
        GameManager::Instance->HangarManager->XpLevelHangar = {10, 25, 50, 100};  // the test's own thresholds
        play.Hangar(0).HangarData->AmountDestroyedTargets = 20;
        play.Tap("HangarSpawnPoint/Hangar/HangarInfoButton");
        play.Tap("UpgradeCanvas/HangarInfoPanel/Window/UpgrateXpLevelButton");  // level 1, 10 left
        // The space purchase uses up exactly this amount, which is why the counter read back from
        // the file is expected to be 0.
        play.Hangar(0).HangarData->AmountDestroyedTargets = 12;
        play.Tap("UpgradeCanvas/HangarInfoPanel/Window/SpaceRow/UpgrateAmountSpaceTargetsButton");  // 12 at level 1
        play.Tap("UpgradeCanvas/HangarInfoPanel/Window/CloseButton");
        // From 3, the single tap on the load row makes 4, the value asserted below and searched
        // for in the peer's dump.
        GameManager::Instance->TargetManager->targetDriverData->AmountTargets = 3;  // the test's own load
        play.Tap("ScreenButtons/BoostButtons/OpenTruckPanelButton");
        for (const char* row : {"SpeedRow/UpgrateSpeedButton", "DelayRow/UpgrateDealySpawnButton",
                                "LoadRow/UpgrateAmountTargetsButton", "UnloadRow/UpgrateUnloadTimeTargetsButton"})
            play.Tap(std::string("ScreenButtons/TargetDriverPanel/Window/") + row);
        // These copies outlive the block. They are taken after the last purchase, so they hold the
        // values that the file is compared with.
        tank = *play.Hangar(0).HangarData->TankData;
        hangar = *play.Hangar(0).HangarData;
        truck = *GameManager::Instance->TargetManager->targetDriverData;
        // Without these asserts a refused tap could pass unnoticed, because the file and the
        // copies would agree on the old value.
        ASSERT_EQ(tank.UpgrateData->ReloadGunLevel, 2) << "the purchases went through";
        ASSERT_EQ(hangar.Level, 1);
        ASSERT_EQ(hangar.AmountSpaceTargets, 2);
        ASSERT_EQ(truck.AmountTargets, 4);
        game.scene.SendApplicationPause(true);
    }

    const DecodedSave ours = ReadSave(Engine::Files::ReadAll(device.SaveFile().string()));
    // A missing root entry would leave the payload without records that the next lines
    // dereference, so the test stops here.
    ASSERT_TRUE(ours.Complete());
    const UpgrateTankData& u = *ours.payload.hangarData.at(0)->TankData->UpgrateData;
    EXPECT_EQ(u.MoneyAddLevel, 1);
    EXPECT_EQ(u.GunSpreadLevel, 1);
    EXPECT_FLOAT_EQ(u.MoneyAdd, tank.UpgrateData->MoneyAdd);
    EXPECT_FLOAT_EQ(u.ReloadGun, tank.UpgrateData->ReloadGun);
    EXPECT_FLOAT_EQ(u.GunSpreadPrice, tank.UpgrateData->GunSpreadPrice);
    EXPECT_TRUE(ours.payload.hangarData.at(0)->TankData->IsAutoShoot);
    EXPECT_EQ(ours.payload.hangarData.at(0)->XpLevel, hangar.XpLevel);
    EXPECT_EQ(ours.payload.hangarData.at(0)->AmountDestroyedTargets, 0);
    ASSERT_TRUE(ours.payload.targetDriver);
    EXPECT_FLOAT_EQ(ours.payload.targetDriver->Speed, truck.Speed);
    EXPECT_FLOAT_EQ(ours.payload.targetDriver->DealySpawn, truck.DealySpawn);
    EXPECT_FLOAT_EQ(ours.payload.targetDriver->UnloadTimeTargets, truck.UnloadTimeTargets);
    EXPECT_EQ(ours.payload.targetDriver->AmountTargetsPriceTier, truck.AmountTargetsPriceTier);

    // The peer's reading, field by field (floats by their bits), is the graph written.
    const Testing::PeerRun dump = Testing::RunPeer({"dump", device.SaveFile().string()});
    // Checked before the output, since the text of a failed run tells nothing about the save.
    ASSERT_EQ(dump.exitCode, 0) << dump.errors;
    EXPECT_EQ(dump.output, Testing::GraphDump(ours.payload));
    // Equality alone would also hold for two dumps that both lack the upgrades, so the upgraded
    // values are looked for as text.
    for (const char* line : {"ReloadGunLevel: 2", "MoneyAddLevel: 1", "GunSpreadLevel: 1", "Level: 1",
                             "AmountSpaceTargets: 2", "AmountTargets: 4", "IsAutoShoot: true"})
        EXPECT_NE(dump.output.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace Tarnbolt
