// The loading sequence and saving on pause, on a scene built in code with the save store and the
// wallet: when the panel goes, which pauses write the save, and what they write.
#include "economy/MoneyManager.h"
#include "economy/OfflineCounter.h"
#include "engine/clock/ClockControl.h"
#include "engine/core/Scene.h"
#include "engine/files/ReplaceSteps.h"
#include "engine/services/DataFolder.h"
#include "engine/services_test_support.h"
#include "game/GameManager.h"
#include "persistence/DataManager.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"
#include "platform/Application.h"
#include "platform/Culture.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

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

// A save that cannot be written is not passed on as an error: the player is told (SaveResult,
// saveProblem), the program is told that progress is unsaved, naming the file, until a save works.
TEST_F(GameManagerTest, ASaveThatFailsIsToldAndTheNextSaveThatWorksClearsIt) {
    RunFor(3);
    // Counts the raises of SaveResult while it lives.
    struct Counter {
        Counter() { Tarnbolt::DataManager::SaveResult.Subscribe(this, &Counter::Count); }
        ~Counter() { Tarnbolt::DataManager::SaveResult.Unsubscribe(this, &Counter::Count); }
        void Count() { ++count; }
        int count = 0;
    } results;
    Engine::Files::SetReplaceStepHook([](Engine::Files::ReplaceStep step, bool done) {
        if (step == Engine::Files::ReplaceStep::WriteTemporary && !done) {
            throw Engine::Files::FileError("write", "game.bin.tmp",
                                           std::make_error_code(std::errc::no_space_on_device));
        }
    });
    EngineTest::WarningCapture log;
    scene.SendApplicationPause(true);
    Engine::Files::SetReplaceStepHook({});
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("progress could not be saved to " + SaveFile().string()), std::string::npos)
        << log.warnings[0];
    EXPECT_EQ(log.warnings[0].find("OnApplicationPause"), std::string::npos) << "not passed on as a failure";
    EXPECT_EQ(Tarnbolt::DataManager::saveProblem, "No space left on device");
    EXPECT_NE(Engine::Application::UnsavedProgress().find(SaveFile().string()), std::string::npos);
    EXPECT_EQ(results.count, 1);
    EXPECT_FALSE(fs::exists(SaveFile()));

    scene.SendApplicationPause(false);
    RunFor(0.1);
    scene.SendApplicationPause(true);
    EXPECT_TRUE(ReadBack().Complete());
    EXPECT_EQ(Tarnbolt::DataManager::saveProblem, "");
    EXPECT_EQ(Engine::Application::UnsavedProgress(), "");
    EXPECT_EQ(results.count, 2);
}

// A folder planted at the save's name mid-run is moved aside as any obstacle is, and the save goes on.
TEST_F(GameManagerTest, AFolderAtTheSavesNameIsMovedAsideAndTheGameSaved) {
    RunFor(3);
    fs::create_directory(SaveFile());
    std::ofstream(SaveFile() / "inside") << "kept";
    EngineTest::WarningCapture log;
    scene.SendApplicationPause(true);
    EXPECT_TRUE(ReadBack().Complete());
    EXPECT_TRUE(fs::exists(SaveFile().string() + ".obstacle/inside"));
    EXPECT_EQ(Engine::Application::UnsavedProgress(), "");
}

// The tests below see the program end in a child process (death tests), which GoogleTest cannot make
// in the web build.
#if GTEST_HAS_DEATH_TEST
// A save file of three sound hangar records and no tank, as a later start reads it; returns its bytes.
std::vector<std::uint8_t> WriteSaveOfThreeHangars(const fs::path& file) {
    Tarnbolt::SavePayload payload;
    payload.data = std::make_shared<Tarnbolt::Data>();
    payload.data->isFirstStartComplete = true;
    for (int i = 0; i < 3; ++i) {
        payload.hangarData.push_back(std::make_shared<Tarnbolt::HangarData>());
        payload.hangarData.back()->AmountSpaceTargets = 1;  // a sound record: nothing to repair
    }
    payload.targetDriver = std::make_shared<Tarnbolt::TargetDriverData>();
    std::vector<std::uint8_t> bytes = Tarnbolt::WriteSave(payload);
    Engine::Files::ReplaceFileAtomically(file.string(), bytes);
    return bytes;
}

// Out of memory while loading (here the handler the allocator calls, as it would when memory runs
// out): the program ends at once with a message naming the file and what it holds, and the file is
// not touched. Loading must never go on from half-built hangars, nor save over the player's file.
TEST_F(GameManagerTest, RunningOutOfMemoryWhileLoadingEndsTheProgramAndLeavesTheSave) {
    const std::vector<std::uint8_t> bytes = WriteSaveOfThreeHangars(SaveFile());

    const std::new_handler before = std::get_new_handler();
    EXPECT_EXIT(
        {
            RunFor(0.6);  // steps 0 and 1 have run
            if (std::new_handler handler = std::get_new_handler()) handler();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "not enough memory to load the save file " + SaveFile().string() + " \\(it holds 3 hangars and 0 tanks\\)");
    EXPECT_EQ(Engine::Files::ReadAll(SaveFile().string()), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);

    RunFor(3);
    EXPECT_TRUE(manager->IsLoaded());
    EXPECT_EQ(std::get_new_handler(), before) << "the handler is the program's again once loading is over";
}

// A save of more hangars than the game plays is refused before anything is built: the message
// names the file, its count and the limit, the program ends with status 1, and no file is written
// or moved. A save at the limit plays. (The limit is made small here; the game's own is 20,000.)
TEST_F(GameManagerTest, ASaveOfMoreHangarsThanTheLimitIsRefusedAndLeftAsItIs) {
    const std::vector<std::uint8_t> bytes = WriteSaveOfThreeHangars(SaveFile());

    manager->MaxHangars = 2;
    EXPECT_EXIT(
        {
            RunFor(3);
            scene.SendApplicationPause(true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "the game cannot start: the save file " + SaveFile().string() +
            " holds 3 hangars, more than the 2 a game can hold; the file is left as it is.");
    EXPECT_EQ(Engine::Files::ReadAll(SaveFile().string()), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);

    manager->MaxHangars = 3;
    RunFor(3);
    EXPECT_TRUE(manager->IsLoaded());
    EXPECT_EQ(Tarnbolt::DataManager::hangarData.size(), 3u);
}
#endif

}  // namespace
