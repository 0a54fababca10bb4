// The save folder as a damaged phone or an attacker leaves it: links, folders and odd files at
// the names the store uses, files it cannot read, records it cannot use. Loading never stops the
// game and never loses a file; saving never writes through a link and always updates the save.

#include "SampleSave.h"
#include "SaveFiles.h"

#include "engine/core/Scene.h"
#include "engine/files/ReplaceSteps.h"
#include "engine/services/DataFolder.h"
#include "engine/services_test_support.h"
#include "persistence/DataManager.h"
#include "persistence/SaveWriter.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace Tarnbolt {
namespace {

namespace fs = std::filesystem;
using Engine::Files::FileError;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

void Link(const fs::path& target, const fs::path& link) { fs::create_symlink(target, link); }

TEST(SaveFolderFiles, FilesWrittenBesideNeverGoThroughALink) {
    for (const char* beside : {"save.bin.tmp", "save.bin.bak.tmp"}) {
        SCOPED_TRACE(beside);
        const std::string folder = Testing::TestFolder();
        const std::string path = folder + "/save.bin";
        Testing::WriteBytes(folder + "/victim", Bytes("keep me"));
        Engine::Files::ReplaceFileAtomically(path, Bytes("old save"));
        Link(folder + "/victim", folder + "/" + beside);

        Engine::Files::ReplaceFileAtomically(path, Bytes("new save"), Engine::Files::BackupPathOf(path));
        EXPECT_EQ(Testing::ReadBytes(folder + "/victim"), Bytes("keep me"));
        EXPECT_EQ(Testing::ReadBytes(path), Bytes("new save"));
        EXPECT_EQ(Testing::ReadBytes(path + ".bak"), Bytes("old save"));
        EXPECT_FALSE(Engine::Files::Occupied(folder + "/" + beside));
    }
}

TEST(SaveFolderFiles, AFolderInTheWayIsMovedAsideAndTheSaveIsUpdated) {
    for (const char* obstacle : {"save.bin.tmp", "save.bin.bak", "save.bin.bak.tmp"}) {
        SCOPED_TRACE(obstacle);
        const std::string folder = Testing::TestFolder();
        const std::string path = folder + "/save.bin";
        Engine::Files::ReplaceFileAtomically(path, Bytes("old save"));
        fs::create_directory(folder + "/" + obstacle);
        Testing::WriteBytes(folder + "/" + obstacle + "/inside", Bytes("inside"));

        EngineTest::WarningCapture log;
        Engine::Files::ReplaceFileAtomically(path, Bytes("new save"), Engine::Files::BackupPathOf(path));
        EXPECT_EQ(Testing::ReadBytes(path), Bytes("new save"));
        EXPECT_EQ(Testing::ReadBytes(path + ".bak"), Bytes("old save"));
        EXPECT_EQ(Testing::ReadBytes(folder + "/" + obstacle + ".obstacle/inside"), Bytes("inside"));
        EXPECT_EQ(log.warnings.size(), 1u);
    }
}

TEST(SaveFolderFiles, AFailedSaveLeavesNoTemporaryFile) {
    const std::string folder = Testing::TestFolder();
    const std::string path = folder + "/save.bin";
    Engine::Files::ReplaceFileAtomically(path, Bytes("old save"));
    Engine::Files::SetReplaceStepHook([](Engine::Files::ReplaceStep step, bool done) {
        if (step == Engine::Files::ReplaceStep::WriteTemporary && !done) {
            throw FileError("write", "save.bin.tmp", std::make_error_code(std::errc::no_space_on_device));
        }
    });
    EXPECT_THROW(Engine::Files::ReplaceFileAtomically(path, Bytes("new save"), path + ".bak"), FileError);
    Engine::Files::SetReplaceStepHook({});
    EXPECT_EQ(Testing::ReadBytes(path), Bytes("old save"));
    EXPECT_FALSE(Engine::Files::Occupied(path + ".tmp"));
}

TEST(SaveFolderFiles, ReadingLooksAtTheFileBeforeReadingIt) {
    const std::string folder = Testing::TestFolder();
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = folder + "/sparse";
    Testing::WriteBytes(sparse, {});
    fs::resize_file(sparse, std::uintmax_t{3} << 30);
    Testing::WriteBytes(folder + "/small", Bytes("12345"));

    struct Case {
        std::string path;
        std::size_t maxBytes;
        std::errc reason;
        const char* says;
    };
    const std::vector<Case> cases{
        {fifo, 100, std::errc::invalid_argument, "it is not a regular file"},
        {"/dev/zero", 100, std::errc::invalid_argument, "it is not a regular file"},
        {folder, 100, std::errc::invalid_argument, "it is not a regular file"},
        {sparse, 32u << 20, std::errc::file_too_large, "it has more than the 33554432 bytes it may have"},
        {folder + "/small", 4, std::errc::file_too_large, "more than the 4 bytes"},
    };
    for (const Case& c : cases) {
        try {
            Engine::Files::ReadAll(c.path, c.maxBytes);
            ADD_FAILURE() << c.path << ": read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Reason(), c.reason) << c.path;
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(Engine::Files::ReadAll(folder + "/small", 5), Bytes("12345"));
}

class SaveFolderStore : public ::testing::Test {
protected:
    SaveFolderStore() { Engine::Application::SetPersistentDataPath(folder.Path().string()); }
    ~SaveFolderStore() override { Engine::Application::SetPersistentDataPath(""); }

    DataManager& Start() {
        auto& object = scene.CreateObject("DataManager", nullptr);
        object.AddComponent<DataSaver>().fileName = "progress";
        auto& store = object.AddComponent<DataManager>();
        store.Init();
        return store;
    }

    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
    std::string SaveFile() const { return File("progress.bin"); }

    EngineTest::TemporaryFolder folder;
    Engine::Scene scene;
};

struct RepairCase {
    const char* name;
    std::function<void(SavePayload&)> damage;
    std::function<void()> check;
};

// Files the reader accepts but the game would crash or run away on: used repaired, kept aside
// as they are, one warning.
TEST_F(SaveFolderStore, AFileWithRecordsTheGameCannotUseIsRepairedAndKeptAside) {
    const std::vector<RepairCase> cases{
        {"null hangar", [](SavePayload& s) { s.hangarData.push_back(nullptr); },
         [] { EXPECT_EQ(DataManager::hangarData.size(), 2u); }},
        {"null tank", [](SavePayload& s) { s.tankData.insert(s.tankData.begin(), nullptr); },
         [] { EXPECT_EQ(DataManager::tankData.size(), 2u); }},
        {"null target", [](SavePayload& s) { s.hangarData[1]->targetsData[0] = nullptr; },
         [] { EXPECT_EQ(DataManager::hangarData[1]->targetsData.size(), 1u); }},
        {"null upgrade record", [](SavePayload& s) { s.tankData[0]->UpgrateData = nullptr; },
         [] { EXPECT_NE(DataManager::tankData[0]->UpgrateData, nullptr); }},
        {"one hangar listed 100,000 times",
         [](SavePayload& s) {
             // A copy first: assign's value must not refer into the vector it replaces.
             const auto hangar = s.hangarData[0];
             s.hangarData.assign(100'000, hangar);
         },
         [] { EXPECT_EQ(DataManager::hangarData.size(), 1u); }},
        {"NaN highest money", [](SavePayload& s) { s.data->MaxMoney = std::numeric_limits<float>::quiet_NaN(); },
         [] { EXPECT_EQ(DataManager::data->MaxMoney, 512.25f); }},
        {"infinite wallet", [](SavePayload& s) { s.data->Money = std::numeric_limits<float>::infinity(); },
         [] { EXPECT_EQ(DataManager::data->Money, 0); }},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        SavePayload save = Testing::LargeSave(2);
        c.damage(save);
        const std::vector<std::uint8_t> bytes = WriteSave(save);
        Testing::WriteBytes(SaveFile(), bytes);

        EngineTest::WarningCapture log;
        Start();
        EXPECT_TRUE(DataManager::data->isFirstStartComplete);
        c.check();
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("the repaired records are used"), std::string::npos) << log.warnings[0];
        EXPECT_EQ(Testing::ReadBytes(SaveFile() + ".unreadable"), bytes);
    }
}

// Failures of the files while loading are logged; the game starts with what it could read.
TEST_F(SaveFolderStore, AFileThatCannotBeReadOrMovedDoesNotStopTheStart) {
    struct Case {
        const char* name;
        std::function<void(const std::string& save)> make;
        const char* says;
    };
    const std::vector<Case> cases{
        {"a link loop at the save's name",
         [](const std::string& save) { Link(save, save); }, "Too many levels of symbolic links"},
        {"a folder at the name the file is kept under",
         [](const std::string& save) {
             Testing::WriteBytes(save, Bytes("not a save"));
             fs::create_directory(save + ".unreadable");
         },
         "it is kept as " },
        {"a folder at the save's name", [](const std::string& save) { fs::create_directory(save); },
         "it is not a regular file"},
        {"a file of 3 GB, mostly holes",
         [](const std::string& save) {
             Testing::WriteBytes(save, {});
             fs::resize_file(save, std::uintmax_t{3} << 30);
         },
         "more than the 33554432 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        c.make(SaveFile());
        EngineTest::WarningCapture log;
        DataManager* store = nullptr;
        ASSERT_NO_THROW(store = &Start());
        EXPECT_FALSE(DataManager::data->isFirstStartComplete);
        EXPECT_EQ(DataManager::data->Money, 1);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find(c.says), std::string::npos) << log.warnings[0];
        EXPECT_NE(log.warnings[0].find("the game starts as at a first start"), std::string::npos) << log.warnings[0];

        DataManager::data->Money = 5;
        ASSERT_NO_THROW(store->SaveData());
        Start();
        EXPECT_EQ(DataManager::data->Money, 5) << "the next save is good";
    }
}

TEST_F(SaveFolderStore, AnUnreadableBackupIsKeptAsideBeforeTheNextSaveWritesOverIt) {
    Testing::WriteBytes(SaveFile(), WriteSave(Testing::LargeSave(1)));
    Testing::WriteBytes(SaveFile() + ".bak", Bytes("a backup that is not a save"));
    EngineTest::WarningCapture log;
    auto& store = Start();
    EXPECT_TRUE(DataManager::data->isFirstStartComplete);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("The backup " + SaveFile() + ".bak could not be read"), std::string::npos)
        << log.warnings[0];
    store.SaveData();
    EXPECT_EQ(Testing::ReadBytes(SaveFile() + ".bak.unreadable"), Bytes("a backup that is not a save"));
}

TEST_F(SaveFolderStore, AMissingFileIsReplacedByItsBackupWithAWarning) {
    Testing::WriteBytes(SaveFile() + ".bak", WriteSave(Testing::LargeSave(3)));
    EngineTest::WarningCapture log;
    Start();
    EXPECT_EQ(DataManager::hangarData.size(), 3u);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("The save file " + SaveFile() + " is missing; the backup"), std::string::npos)
        << log.warnings[0];
}

TEST_F(SaveFolderStore, SaveeAndLoaddNameTheFileAndDoWhatSaveAndLoadDo) {
    auto& object = scene.CreateObject("Saver", nullptr);
    auto& saver = object.AddComponent<DataSaver>();
    saver.fileName = "other";
    std::vector<std::string> lines;
    const int sink = Engine::LogSinks::Add([&](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    saver.Savee(Testing::LargeSave(2));
    const std::optional<SavePayload> loaded = saver.Loadd();
    Engine::LogSinks::Remove(sink);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->hangarData.size(), 2u);
    EXPECT_EQ(lines, (std::vector<std::string>{"Saving to " + File("other.bin"), "Loading from " + File("other.bin")}));
}

}  // namespace
}  // namespace Tarnbolt
