// A save written by the original runtime in the middle of a game: the game loads it with every
// bought tank standing in its hangar, and the save it writes back reads in BinaryFormatter as the
// same graph, each tank one object shared by its hangar record and the tank list.

#include "Peer.h"

#include "combat/TankControl.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "persistence/Data.h"
#include "persistence/DataManager.h"
#include "persistence/GraphDump.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveReader.h"
#include "platform/Files.h"
#include "platform/ui/Label.h"
#include "scenarios/GameRun.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>

namespace Tarnbolt {
namespace {

struct SavedTank {
    int hangar;
    std::string name, id;
};

TEST(PeerGame, ItsSaveWithTanksLoadsWithEachTankInItsHangarAndSavesBackAsOneSharedObjectPerTank) {
    if (std::string missing = Testing::PeerMissing(); !missing.empty()) GTEST_SKIP() << missing;
    Scenario::Device device;
    Data stamp;
    stamp.SetDateNow();  // saved just now: no offline earnings in the way
    const Testing::PeerRun written = Testing::RunPeer({"game", stamp.Date.value(), device.SaveFile().string()});
    ASSERT_EQ(written.exitCode, 0) << written.errors;

    {
        Scenario::GameRun game;
        ASSERT_TRUE(game.RunUntil([] { return GameManager::Instance->IsLoaded(); }));
        Engine::GameObject& row = game.Object("HangarSpawnPoint");
        ASSERT_EQ(row.ChildCount(), 3);
        const std::vector<SavedTank> tanks = {{0, "Old Growler", "804211gqwlsa"}, {1, "Hornet", "310977bbawgl"}};
        ASSERT_EQ(DataManager::tankData.size(), tanks.size());
        for (std::size_t i = 0; i < tanks.size(); ++i) {
            SCOPED_TRACE(tanks[i].name);
            HangarContainer& hangar = *row.Child(tanks[i].hangar).GetComponent<HangarContainer>();
            const auto& record = hangar.HangarData->TankData;
            ASSERT_TRUE(record);
            EXPECT_EQ(record, DataManager::tankData[i]);
            EXPECT_EQ(record->Id, tanks[i].id);
            ASSERT_EQ(hangar.TankPoint->ChildCount(), 1);
            auto* tank = hangar.TankPoint->Child(0).GetComponent<TankControl>();
            ASSERT_NE(tank, nullptr);
            EXPECT_EQ(tank->TankData, record);
            EXPECT_EQ(hangar.TankControl.Get(), tank);
            EXPECT_EQ(hangar.NameTankText->Text(), tanks[i].name);
            EXPECT_TRUE(hangar.UpgrateTankButton->Owner().ActiveInHierarchy());
            EXPECT_FALSE(hangar.PreviewTankButton->Owner().ActiveInHierarchy());
        }
        HangarContainer& forSale = *row.Child(2).GetComponent<HangarContainer>();
        EXPECT_FALSE(forSale.HangarData->TankData);
        EXPECT_EQ(forSale.TankPoint->ChildCount(), 0);
        EXPECT_TRUE(forSale.BuyHangarButton->Owner().ActiveInHierarchy());
        game.scene.SendApplicationPause(true);
    }

    const DecodedSave ours = ReadSave(Engine::Files::ReadAll(device.SaveFile().string()));
    ASSERT_TRUE(ours.Complete());
    ASSERT_EQ(ours.payload.tankData.size(), 2u);
    EXPECT_EQ(ours.payload.hangarData[0]->TankData, ours.payload.tankData[0]);
    EXPECT_EQ(ours.payload.hangarData[1]->TankData, ours.payload.tankData[1]);
    const Testing::PeerRun dump = Testing::RunPeer({"dump", device.SaveFile().string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.errors;
    EXPECT_EQ(dump.output, Testing::GraphDump(ours.payload));
}

}  // namespace
}  // namespace Tarnbolt
