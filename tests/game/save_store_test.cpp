// The save store at start and on save: first-start values, a round trip with shared records, and
// files that cannot be used, which are kept aside while the backup or a first start takes over.
#include "engine/clock/ClockControl.h"
#include "engine/core/Scene.h"
#include "engine/services/DataFolder.h"
#include "engine/services_test_support.h"
#include "persistence/DataManager.h"
#include "persistence/SaveWriter.h"
#include "platform/Culture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Tarnbolt::DataManager;
namespace fs = std::filesystem;

// Drives a real store against a temporary folder under a fixed clock. Each test puts the save file
// and its backup into some state, calls Start to run Init as a program start would, then checks
// the records, the logged warnings and the files left behind. The records are static members of
// DataManager, so they outlast a single store, and a second Start in the same test stands for the
// next launch. The parameterised tests below reuse this fixture to run the same checks over
// several kinds of unusable file.
class SaveStoreTest : public ::testing::Test {
protected:
    // Path and clock are process-wide settings, so they are set here, before a test can call
    // Start. With the clock fixed, a date made in Init equals one made later in the test.
    SaveStoreTest() {
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        Engine::Clock::SetNow(*Engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0));
    }
    // Puts the process-wide path and clock back so the next test does not inherit them. The body
    // runs before the members are destroyed, so the path is cleared while the folder object still
    // exists.
    ~SaveStoreTest() override {
        Engine::Application::SetPersistentDataPath("");
        Engine::Clock::UseWallClock();
    }

    /// A new store object, as a new start of the program makes it, after Init.
    DataManager& Start() {
        auto& object = scene.CreateObject("DataManager", nullptr);
        // The file name has to be set before Init runs, because Init already looks for the save;
        // "progress" becomes progress.bin on disk.
        object.AddComponent<Tarnbolt::DataSaver>().fileName = "progress";
        auto& store = object.AddComponent<DataManager>();
        store.Init();
        return store;
    }

    fs::path SaveFile() const { return folder.Path() / "progress.bin"; }
    fs::path BackupFile() const { return folder.Path() / "progress.bin.bak"; }
    static void Write(const fs::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a following Start reads it. An existing file is truncated first, and binary mode
        // keeps the bytes exact.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Declared before the scene, so it is built first and destroyed after it.
    EngineTest::TemporaryFolder folder;
    Engine::Scene scene;
};

TEST_F(SaveStoreTest, FirstStartHasOneAtTierOneAndWritesNothing) {
    Start();
    const auto& data = *DataManager::data;
    EXPECT_FALSE(data.isFirstStartComplete);
    EXPECT_FALSE(data.isMuteAudio);
    EXPECT_EQ(data.Money, 1);
    EXPECT_EQ(data.MoneyTier, 1);
    EXPECT_EQ(data.MaxMoney, 1);
    EXPECT_EQ(data.MaxMoneyTier, 1);
    EXPECT_EQ(data.Date, Engine::Culture::DateTimeText(Engine::Clock::Now()));
    EXPECT_TRUE(DataManager::tankData.empty());
    EXPECT_TRUE(DataManager::hangarData.empty());
    ASSERT_NE(DataManager::targetDriver, nullptr);
    EXPECT_EQ(DataManager::targetDriver->Speed, 0);
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveStoreTest, SavedRecordsComeBackWithTheFirstStartCompleteAndSharedTanksShared) {
    auto& store = Start();
    auto tank = std::make_shared<Tarnbolt::TankData>();
    tank->UpgrateData = std::make_shared<Tarnbolt::UpgrateTankData>();
    auto hangar = std::make_shared<Tarnbolt::HangarData>();
    // The hangar and the tank list hold the same object, which is the sharing that the final check
    // looks for.
    hangar->TankData = tank;
    DataManager::tankData = {tank};
    DataManager::hangarData = {hangar, std::make_shared<Tarnbolt::HangarData>()};
    DataManager::data->Money = 42.5f;
    DataManager::data->isMuteAudio = true;
    store.SaveData();

    Start();
    // The first Start leaves this flag false and the test never sets it, so finding it true shows
    // that going through a save marks the first start as complete.
    EXPECT_TRUE(DataManager::data->isFirstStartComplete);
    EXPECT_EQ(DataManager::data->Money, 42.5f);
    EXPECT_TRUE(DataManager::data->isMuteAudio);
    ASSERT_EQ(DataManager::hangarData.size(), 2u);
    ASSERT_EQ(DataManager::tankData.size(), 1u);
    // Compares shared pointers, so two separate tanks with equal values would fail here.
    EXPECT_EQ(DataManager::hangarData[0]->TankData, DataManager::tankData[0]);
}

// Files that must never be overwritten, and never used as they are.
struct UnreadableCase {
    const char* name;
    // Makes the broken file's bytes from a good save. A plain function pointer is enough because
    // the lambdas in the table capture nothing.
    std::string (*bytes)(const std::string& goodSave);
};

const UnreadableCase kUnreadable[] = {
    {"not a stream", [](const std::string&) { return std::string("this is not a save file"); }},
    {"cut short", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"no Data record", [](const std::string&) {
         // The payload's data pointer stays unset while the driver record is filled in, so the
         // stream comes from the real writer and lacks just the Data record.
         Tarnbolt::SavePayload payload;
         payload.targetDriver = std::make_shared<Tarnbolt::TargetDriverData>();
         auto bytes = Tarnbolt::WriteSave(payload);
         return std::string(bytes.begin(), bytes.end());
     }},
};

class UnreadableSaveTest : public SaveStoreTest, public ::testing::WithParamInterface<UnreadableCase> {
protected:
    /// Writes a good save with 7 in the wallet and returns its bytes.
    std::string GoodSave() {
        auto& store = Start();
        // Seven differs from the first-start value of 1, so a test can tell a loaded backup from a
        // fresh start.
        DataManager::data->Money = 7;
        store.SaveData();
        return EngineTest::ReadWholeFile(SaveFile());
    }
};

TEST_P(UnreadableSaveTest, TheBackupIsLoadedAndTheFileKeptAside) {
    const std::string good = GoodSave();
    // The copy is taken while the main file is still good. Overwriting is allowed, so it works
    // whether or not saving has already left a backup.
    fs::copy_file(SaveFile(), BackupFile(), fs::copy_options::overwrite_existing);
    const std::string bad = GetParam().bytes(good);
    Write(SaveFile(), bad);

    // Capturing starts after the good save is made, so the count below covers only the Start that
    // meets the bad file.
    EngineTest::WarningCapture log;
    Start();
    EXPECT_EQ(DataManager::data->Money, 7);
    EXPECT_TRUE(DataManager::data->isFirstStartComplete);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("backup"), std::string::npos) << log.warnings[0];
    EXPECT_EQ(EngineTest::ReadWholeFile(folder.Path() / "progress.bin.unreadable"), bad);
}

TEST_P(UnreadableSaveTest, WithoutABackupTheGameStartsAfreshAndTheFileSurvivesTheNextSave) {
    const std::string bad = GetParam().bytes(GoodSave());
    // Removing a file that is not there is no error, so this holds whether or not the save left a
    // backup.
    fs::remove(BackupFile());
    Write(SaveFile(), bad);

    EngineTest::WarningCapture log;
    auto& store = Start();
    EXPECT_FALSE(DataManager::data->isFirstStartComplete);
    EXPECT_EQ(DataManager::data->Money, 1);
    EXPECT_EQ(DataManager::data->MoneyTier, 1);
    EXPECT_EQ(log.warnings.size(), 1u);

    // Both saves must leave the file kept aside byte for byte as it was, and the Start after them
    // must find a usable save again.
    store.SaveData();
    store.SaveData();
    EXPECT_EQ(EngineTest::ReadWholeFile(folder.Path() / "progress.bin.unreadable"), bad);
    Start();
    EXPECT_TRUE(DataManager::data->isFirstStartComplete);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "cut short" becomes
// "cut_short".
std::string CaseName(const ::testing::TestParamInfo<UnreadableCase>& test) {
    std::string name = test.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSaveTest, ::testing::ValuesIn(kUnreadable), CaseName);

// Unlike a save with no Data record, this one is used in part: the wallet and hangar come from the
// file, and only the driver is made anew. The file is still kept aside, since the next save would
// otherwise lose what could not be read.
TEST_F(SaveStoreTest, WithoutABackupAnEntryOfTheWrongKindStartsNewAndTheOthersAreKept) {
    Tarnbolt::SavePayload payload;
    payload.data = std::make_shared<Tarnbolt::Data>();
    payload.data->isFirstStartComplete = true;
    // Money 7 at tier 2 cannot be mistaken for the first-start wallet of 1 at tier 1.
    payload.data->Money = 7;
    payload.data->MoneyTier = 2;
    payload.hangarData.push_back(std::make_shared<Tarnbolt::HangarData>());
    payload.targetDriver = nullptr;  // written as a null where the truck record belongs
    auto bytes = Tarnbolt::WriteSave(payload);
    const std::string bad(bytes.begin(), bytes.end());
    Write(SaveFile(), bad);

    EngineTest::WarningCapture log;
    Start();
    EXPECT_EQ(DataManager::data->Money, 7);
    EXPECT_EQ(DataManager::data->MoneyTier, 2);
    EXPECT_EQ(DataManager::hangarData.size(), 1u);
    ASSERT_NE(DataManager::targetDriver, nullptr);
    EXPECT_EQ(DataManager::targetDriver->Speed, 0);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("start new"), std::string::npos) << log.warnings[0];
    EXPECT_EQ(EngineTest::ReadWholeFile(folder.Path() / "progress.bin.unreadable"), bad);
}

// Two starts each meet a different broken file. The first takes the plain "unreadable" name, and
// the second gets "-2" added, so neither is lost.
TEST_F(SaveStoreTest, AFileKeptAsideEarlierIsNotReplacedByALaterOne) {
    Write(SaveFile(), "first broken file");
    Start();
    Write(SaveFile(), "second broken file");
    Start();
    EXPECT_EQ(EngineTest::ReadWholeFile(folder.Path() / "progress.bin.unreadable"), "first broken file");
    EXPECT_EQ(EngineTest::ReadWholeFile(folder.Path() / "progress.bin.unreadable-2"), "second broken file");
}

}  // namespace
