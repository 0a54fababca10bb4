// Starting the game again inside the process (Engine::RestartGame, as the runners do between frames):
// nothing of the game before may reach the new one, however often it is done.
#include "scenarios/GameRun.h"

#include "ads/ADManager.h"
#include "economy/MoneyManager.h"
#include "engine/runner/GameRestart.h"
#include "game/GameManager.h"
#include "persistence/DataManager.h"
#include "presentation/MoveCamera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Tarnbolt::DataManager;
using Tarnbolt::GameManager;
using Tarnbolt::MoneyManager;

/// What a game holds that a game before it could leave behind, once it has loaded.
struct Held {
    int objects;
    int walletListeners;
    int adListeners;
    int saveListeners;
    std::size_t hangars;
    float money;
    int moneyTier;
    bool operator==(const Held&) const = default;
};

Held HeldBy(GameRun& game) {
    return {game.scene.ObjectCount(),        MoneyManager::UpdateUI.Count(), Tarnbolt::ADManager::UpdateUI.Count(),
            DataManager::SaveResult.Count(), DataManager::hangarData.size(), MoneyManager::data->Money,
            MoneyManager::data->MoneyTier};
}

class RestartScenario : public ::testing::Test {
protected:
    Device device;
};

TEST_F(RestartScenario, ARestartedGameLoadsAsAFirstStartWithNothingOfTheGameBefore) {
    GameRun game;
    game.RunFor(5);
    ASSERT_TRUE(GameManager::Instance->IsLoaded());
    ASSERT_TRUE(Tarnbolt::MoveCamera::IsActiveCamera());
    MoneyManager::instance->Add(500, 1);

    Engine::RestartGame(game.scene, game.content, {}, "");
    EXPECT_EQ(game.scene.Time(), 0);
    ASSERT_TRUE(GameManager::Instance);
    // A new game manager (its address may be the one freed just before): it has not loaded yet.
    EXPECT_FALSE(GameManager::Instance->IsLoaded());
    // The save store reads at the first frame: until then there are no records, as at a first start.
    EXPECT_EQ(DataManager::data, nullptr);
    EXPECT_TRUE(DataManager::hangarData.empty());
    game.RunFrame();
    EXPECT_EQ(MoneyManager::data->Money, 1);
    // The new game's loading runs with camera control off, as a first start's does.
    game.RunFor(2 * GameManager::Instance->DelayLoading);
    EXPECT_FALSE(Tarnbolt::MoveCamera::IsActiveCamera());
    // The game before was saved by the restart's pause, then kept aside.
    for (const char* kept : {"tarnbolt.bin", "tarnbolt.side.json"}) {
        EXPECT_TRUE(std::filesystem::exists(device.folder.Path() / (std::string(kept) + ".before-restart"))) << kept;
        EXPECT_FALSE(std::filesystem::exists(device.folder.Path() / kept)) << kept;
    }
}

TEST_F(RestartScenario, RepeatedRestartsOnOneSaveLeaveEachGameAsTheFirstOnIt) {
    {
        GameRun played;
        played.RunFor(5);
        MoneyManager::instance->Add(7, 2);
        played.scene.SendApplicationPause(true);
    }
    const std::string save = (device.folder.Path() / "played.bin").string();
    std::filesystem::copy_file(device.SaveFile(), save);

    // Seeded, so that the clouds and effects of each game come alike.
    const Engine::RestartSettings seeded{.seed = 3};
    GameRun game;
    Engine::RestartGame(game.scene, game.content, seeded, save);
    game.RunFor(5);
    const Held first = HeldBy(game);
    EXPECT_EQ(first.moneyTier, 2) << "the played save's wallet";
    for (int restart = 0; restart < 6; ++restart) {
        Engine::RestartGame(game.scene, game.content, seeded, save);
        game.RunFor(5);
        EXPECT_EQ(HeldBy(game), first) << "after restart " << restart + 2;
    }
}

}  // namespace
