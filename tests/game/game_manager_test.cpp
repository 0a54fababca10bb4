// The loading sequence and saving on pause, on a scene built in code with the save store and the
// wallet: when the panel goes, which pauses write the save, and what they write.
#include "engine/clock/ClockControl.h"
#include "engine/core/Scene.h"
#include "engine/services/DataFolder.h"
#include "engine/services_test_support.h"
#include "economy/MoneyManager.h"
#include "economy/OfflineCounter.h"
#include "game/GameManager.h"
#include "persistence/DataManager.h"
#include "persistence/SaveReader.h"
#include "platform/Application.h"
#include "platform/Culture.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Tarnbolt::GameManager;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        Engine::Clock::SetNow(*Engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0));
        Build();
    }
    ~GameManagerTest() override {
        Engine::Application::SetPersistentDataPath("");
        Engine::Clock::UseWallClock();
    }

    void Build() {
        Engine::Scene::Construction construction(scene);
        panel = &scene.CreateObject("LoadingPanel", nullptr);
        panel->SetActive(false);
        auto& store = scene.CreateObject("DataManager", nullptr);
        store.AddComponent<Tarnbolt::DataSaver>().fileName = "game";
        auto& money = scene.CreateObject("MoneyManager", nullptr);
        offlinePanel = &scene.CreateObject("OfflinePanel", nullptr);
        offlinePanel->SetActive(false);
        auto& offline = scene.CreateObject("OfflineCounter", nullptr).AddComponent<Tarnbolt::OfflineCounter>();
        offline.OfflinePanel = offlinePanel;
        auto& object = scene.CreateObject("GameManager", nullptr);
        manager = &object.AddComponent<GameManager>();
        manager->DataManager = &store.AddComponent<Tarnbolt::DataManager>();
        manager->MoneyManager = &money.AddComponent<Tarnbolt::MoneyManager>();
        manager->OfflineCounter = &offline;
        manager->LoadingPanel = panel;
        manager->DelayLoading = 0.5f;
    }

    /// Runs frames, moving the clock with game time as the headless runner does.
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            scene.RunFrame(kFrame);
            Engine::Clock::Advance(kFrame);
        }
    }

    fs::path SaveFile() const { return folder.Path() / "game.bin"; }
    Tarnbolt::DecodedSave ReadBack() const { return Tarnbolt::ReadSave(Engine::Files::ReadAll(SaveFile().string())); }

    EngineTest::TemporaryFolder folder;
    Engine::Scene scene;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* offlinePanel = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, ThePanelStaysUpForFourDelaysAndTheWalletIsBoundAtOnce) {
    scene.RunFrame(kFrame);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(GameManager::Instance.Get(), manager);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    ASSERT_NE(Tarnbolt::MoneyManager::data, nullptr);
    EXPECT_EQ(Tarnbolt::MoneyManager::data, Tarnbolt::DataManager::data);
    EXPECT_EQ(Tarnbolt::MoneyManager::data->MoneyTier, 1);

    // Bounded, so a clock that stopped moving fails the test instead of hanging it.
    for (int frame = 0; scene.Time() < 2.0 - 1e-6; ++frame) {
        ASSERT_LT(frame, 600) << "game time stopped at " << scene.Time();
        EXPECT_TRUE(panel->ActiveSelf()) << "at " << scene.Time();
        scene.RunFrame(kFrame);
    }
    EXPECT_FALSE(panel->ActiveSelf()) << "at " << scene.Time();
    EXPECT_TRUE(manager->IsLoaded());
}

TEST_F(GameManagerTest, APauseBeforeTheStoredListsAreTakenWritesNothing) {
    manager->OnApplicationPause(true);  // before the first frame: no records at all
    scene.RunFrame(kFrame);             // step 0 has run, step 1 has not
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    EXPECT_FALSE(fs::exists(SaveFile()));

    RunFor(0.5);
    scene.SendApplicationPause(true);
    EXPECT_TRUE(fs::exists(SaveFile()));
}

TEST_F(GameManagerTest, AResumeBeforeTheRecordsExistDoesNothing) {
    // Records of an earlier game two hours back, still in the store's fields: only loading step 0
    // may decide what they are.
    auto stale = std::make_shared<Tarnbolt::Data>();
    stale->isFirstStartComplete = true;
    stale->MaxMoney = 5;
    stale->Date = Engine::Culture::DateTimeText(*Engine::DateTime::FromParts(2026, 12, 22, 8, 0, 0));
    Tarnbolt::DataManager::data = stale;

    scene.SendApplicationPause(false);
    EXPECT_FALSE(offlinePanel->ActiveSelf());
    scene.RunFrame(kFrame);
    EXPECT_NE(Tarnbolt::DataManager::data, stale);
    EXPECT_FALSE(offlinePanel->ActiveSelf()) << "a first start hides the offline panel";
}

TEST_F(GameManagerTest, APauseWritesTheFirstStartCompleteAndThePausesDate) {
    RunFor(3);
    Engine::Clock::SetNow(*Engine::DateTime::FromParts(2026, 12, 23, 8, 30, 15));
    scene.SendApplicationPause(true);

    auto saved = ReadBack();
    ASSERT_TRUE(saved.Complete());
    EXPECT_TRUE(saved.payload.data->isFirstStartComplete);
    EXPECT_EQ(saved.payload.data->Date,
              Engine::Culture::DateTimeText(*Engine::DateTime::FromParts(2026, 12, 23, 8, 30, 15)));
    EXPECT_EQ(saved.payload.data->Money, 1);
    EXPECT_EQ(saved.payload.data->MoneyTier, 1);
}

// A save path that cannot even be looked at (a link to itself) used to end the loading routine
// with the panel up for ever and nothing saved.
TEST_F(GameManagerTest, AFileThatFailsWhileLoadingIsLoggedAndLoadingGoesOn) {
    fs::create_symlink(SaveFile(), SaveFile());
    EngineTest::WarningCapture log;
    RunFor(3);
    EXPECT_TRUE(manager->IsLoaded());
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("the game starts as at a first start"), std::string::npos) << log.warnings[0];
    scene.SendApplicationPause(true);
    EXPECT_TRUE(ReadBack().Complete());
}

TEST_F(GameManagerTest, AFailingSaveIsLoggedAndTheGameGoesOn) {
    RunFor(3);
    fs::create_directory(SaveFile());  // a folder where the file should go cannot be replaced
    EngineTest::WarningCapture log;
    scene.SendApplicationPause(true);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("OnApplicationPause"), std::string::npos) << log.warnings[0];
    RunFor(0.1);
    EXPECT_TRUE(Tarnbolt::DataManager::data->isFirstStartComplete);
}

}  // namespace
