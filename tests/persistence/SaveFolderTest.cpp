// The save folder as a damaged phone or an attacker leaves it: links, folders and odd files at
// the names the store uses, files it cannot read, records it cannot use. Loading never stops the
// game and never loses a file; saving never writes through a link and always updates the save.

#include "SampleSave.h"
#include "SaveFiles.h"

#include "engine/core/Scene.h"
#include "engine/files/ReplaceSteps.h"
#include "engine/services/DataFolder.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/LogFile.h"
#include "engine/services_test_support.h"
#include "persistence/DataManager.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

namespace Tarnbolt {
namespace {

namespace fs = std::filesystem;
using Engine::Files::FileError;

// The text is copied without a terminating zero, so Bytes("12345") has 5 bytes; the size limit
// cases below count on that.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The target comes first, then the name of the link, as in create_symlink. The target need not
// exist: one case below links a name to itself.
void Link(const fs::path& target, const fs::path& link) { fs::create_symlink(target, link); }

TEST(SaveFolderFiles, FilesWrittenBesideNeverGoThroughALink) {
    // The two names a replacement writes beside the save: one for the new save, one for the copy
    // that becomes the backup.
    for (const char* beside : {"save.bin.tmp", "save.bin.bak.tmp"}) {
        SCOPED_TRACE(beside);
        const std::string folder = Testing::TestFolder();
        const std::string path = folder + "/save.bin";
        Testing::WriteBytes(folder + "/victim", Bytes("keep me"));
        // This goes before the link is planted, so that the replacement under test finds an old
        // save to back up.
        Engine::Files::ReplaceFileAtomically(path, Bytes("old save"));
        Link(folder + "/victim", folder + "/" + beside);

        // Passing a backup path brings both temporary names into use, so the planted link is met
        // whichever of the two it occupies.
        Engine::Files::ReplaceFileAtomically(path, Bytes("new save"), Engine::Files::BackupPathOf(path));
        EXPECT_EQ(Testing::ReadBytes(folder + "/victim"), Bytes("keep me"));
        EXPECT_EQ(Testing::ReadBytes(path), Bytes("new save"));
        EXPECT_EQ(Testing::ReadBytes(path + ".bak"), Bytes("old save"));
        // The planted link itself is gone too, and no temporary file is left in its place.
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
        // A file inside makes the folder non-empty, so it cannot be removed as an empty one, and
        // its contents show below that the folder was moved whole.
        Testing::WriteBytes(folder + "/" + obstacle + "/inside", Bytes("inside"));

        // The capture has to exist before the call whose warnings it collects.
        EngineTest::WarningCapture log;
        Engine::Files::ReplaceFileAtomically(path, Bytes("new save"), Engine::Files::BackupPathOf(path));
        EXPECT_EQ(Testing::ReadBytes(path), Bytes("new save"));
        EXPECT_EQ(Testing::ReadBytes(path + ".bak"), Bytes("old save"));
        EXPECT_EQ(Testing::ReadBytes(folder + "/" + obstacle + ".obstacle/inside"), Bytes("inside"));
        // One obstacle gives one warning, even though the replacement goes through several steps.
        EXPECT_EQ(log.warnings.size(), 1u);
    }
}

// What someone may plant at the name of a file the game writes, next to a victim file outside the
// game's files that must come through untouched.
struct Planted {
    const char* name;
    // The victim is the file outside, and at is the name to occupy. The FIFO and the folder have
    // no use for the victim.
    void (*plant)(const std::string& victim, const std::string& at);
};

// The kinds go wrong in different ways. A symbolic link leads to the victim by name. A hard link
// is the victim's own file and looks regular, so the link count is what tells it apart. Opening a
// FIFO for writing can block until a reader comes, and a folder cannot be opened for writing at
// all.
const Planted kPlanted[] = {
    {"a symbolic link", [](const std::string& victim, const std::string& at) { fs::create_symlink(victim, at); }},
    {"a hard link", [](const std::string& victim, const std::string& at) { fs::create_hard_link(victim, at); }},
    {"a FIFO", [](const std::string&, const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"a folder", [](const std::string&, const std::string& at) { fs::create_directory(at); }},
};

// Every file the game writes, and how the game writes it.
struct Written {
    // The name inside the folder at which something is planted before write runs.
    const char* name;
    void (*write)(const std::string& folder);
};

// The two save.bin entries without an old save run the same write and differ in the name that is
// occupied beforehand. The two backup entries first need an old save, as there would be nothing to
// copy to the backup otherwise.
const Written kWritten[] = {
    {"tarnbolt.log",
     [](const std::string& folder) {
         ASSERT_TRUE(Engine::LogSinks::OpenFile(folder + "/tarnbolt.log"));
         Engine::Log::Info("a line");
         // The log file is closed again, so the checks see it finished and the next round can open
         // its own.
         Engine::LogSinks::CloseFile();
     }},
    {"tarnbolt.lock", [](const std::string& folder) { EXPECT_TRUE(Engine::DataFolderLock(folder).Held()); }},
    {"save.bin",
     [](const std::string& folder) {
         Engine::Files::ReplaceFileAtomically(folder + "/save.bin", Bytes("new save"), folder + "/save.bin.bak");
     }},
    {"save.bin.tmp",
     [](const std::string& folder) {
         Engine::Files::ReplaceFileAtomically(folder + "/save.bin", Bytes("new save"), folder + "/save.bin.bak");
     }},
    {"save.bin.bak",
     [](const std::string& folder) {
         // WriteFromStart puts the old save in place without touching the backup names, so the
         // planted thing is first met by the replacement.
         Engine::Files::WriteFromStart(folder + "/save.bin", Bytes("old save"));
         Engine::Files::ReplaceFileAtomically(folder + "/save.bin", Bytes("new save"), folder + "/save.bin.bak");
     }},
    {"save.bin.bak.tmp",
     [](const std::string& folder) {
         Engine::Files::WriteFromStart(folder + "/save.bin", Bytes("old save"));
         Engine::Files::ReplaceFileAtomically(folder + "/save.bin", Bytes("new save"), folder + "/save.bin.bak");
     }},
};

// Nothing planted at a name the game writes makes it write into, or empty, a file that is not its
// own: the name ends up a regular file of one link, or no file at all, and the victim keeps its bytes.
TEST(SaveFolderFiles, NothingPlantedAtTheNameOfAFileTheGameWritesIsWrittenThroughOrEmptied) {
    // Six names times four kinds of planted things makes 24 rounds, each with its own folder and
    // victim.
    for (const Written& written : kWritten) {
        for (const Planted& planted : kPlanted) {
            SCOPED_TRACE(std::string(written.name) + " is " + planted.name);
            const std::string folder = Testing::TestFolder();
            // The victim's folder is a sibling of the test folder: outside the game's files, yet
            // close by, as a hard link cannot cross file systems.
            const std::string outside = folder + "-outside";
            // The folder's name is derived from the test folder's, so what an earlier run that
            // broke off left there has to go first.
            fs::remove_all(outside);
            fs::create_directories(outside);
            const std::string victim = outside + "/victim";
            Testing::WriteBytes(victim, Bytes("keep me"));
            const std::string at = folder + "/" + written.name;
            planted.plant(victim, at);

            EngineTest::WarningCapture log;
            written.write(folder);
            EXPECT_EQ(Testing::ReadBytes(victim), Bytes("keep me"));
            // Planting the hard link raised the count to 2. A count of 1 shows that the game's
            // name was detached from the victim and that no new link to it was made.
            EXPECT_EQ(fs::hard_link_count(victim), 1u);
            struct stat info {};
            // lstat looks at the name itself and does not follow a link, so a symbolic link still
            // standing there would fail the check for a regular file. A name that no longer exists
            // is fine, as with a temporary file that has been renamed.
            if (::lstat(at.c_str(), &info) == 0) {
                EXPECT_TRUE(S_ISREG(info.st_mode)) << std::oct << info.st_mode;
                EXPECT_EQ(info.st_nlink, 1u);
            }
            // A folder may hold something of the user's, so it has to be found again under the
            // .obstacle name.
            if (std::string(planted.name) == "a folder") {
                EXPECT_TRUE(fs::is_directory(at + ".obstacle"));
            }
            // The log and lock entries write no save, so there is nothing to compare in those
            // rounds.
            if (fs::exists(folder + "/save.bin")) {
                EXPECT_EQ(Testing::ReadBytes(folder + "/save.bin"), Bytes("new save"));
            }
            fs::remove_all(outside);
        }
    }
}

// The two files are treated differently: opening the log drops the lines of the last run, while
// taking the lock leaves the lock file's bytes alone.
TEST(SaveFolderFiles, TheLogOfItsOwnIsEmptiedAndTheLockFileKept) {
    const std::string folder = Testing::TestFolder();
    Testing::WriteBytes(folder + "/tarnbolt.log", Bytes("the last run's lines\n"));
    Testing::WriteBytes(folder + "/tarnbolt.lock", Bytes("12345"));
    ASSERT_TRUE(Engine::LogSinks::OpenFile(folder + "/tarnbolt.log"));
    Engine::Log::Info("this run");
    Engine::LogSinks::CloseFile();
    EXPECT_EQ(Testing::ReadBytes(folder + "/tarnbolt.log"), Bytes("this run\n"));
    // The lock is a temporary object and is destroyed within this statement, before the file is
    // read below.
    EXPECT_TRUE(Engine::DataFolderLock(folder).Held());
    EXPECT_EQ(Testing::ReadBytes(folder + "/tarnbolt.lock"), Bytes("12345"));
}

// Here the obstacle stands at the final name, not at one of the names beside it, and there is no
// old save to back up.
TEST(SaveFolderFiles, AFolderAtTheSavesOwnNameIsMovedAsideAndTheSaveWritten) {
    const std::string folder = Testing::TestFolder();
    const std::string path = folder + "/save.bin";
    fs::create_directory(path);
    Testing::WriteBytes(path + "/inside", Bytes("inside"));
    EngineTest::WarningCapture log;
    Engine::Files::ReplaceFileAtomically(path, Bytes("new save"), Engine::Files::BackupPathOf(path));
    EXPECT_EQ(Testing::ReadBytes(path), Bytes("new save"));
    EXPECT_EQ(Testing::ReadBytes(path + ".obstacle/inside"), Bytes("inside"));
    ASSERT_EQ(log.warnings.size(), 1u);
    // The warning has to say where the folder went, so that its contents can be found again.
    EXPECT_NE(log.warnings[0].find("kept as " + path + ".obstacle"), std::string::npos) << log.warnings[0];
}

// The backup is a second chance: a full disk or a failing rename there must not cost the save.
TEST(SaveFolderFiles, ABackupThatCannotBeWrittenDoesNotStopTheSave) {
    using Engine::Files::ReplaceStep;
    // The backup can fail while its copy is written or while the finished copy is renamed. Both
    // must end the same way.
    for (ReplaceStep failing : {ReplaceStep::CopyToBackup, ReplaceStep::RenameBackup}) {
        SCOPED_TRACE(std::string(Engine::Files::ReplaceStepName(failing)));
        const std::string folder = Testing::TestFolder();
        const std::string path = folder + "/save.bin";
        Engine::Files::ReplaceFileAtomically(path, Bytes("first save"));
        // After this the save holds the second text and the backup the first, so the checks can
        // tell which backup survived.
        Engine::Files::ReplaceFileAtomically(path, Bytes("second save"), path + ".bak");
        // The hook is called with a step and whether it is done. Throwing while done is false
        // makes the chosen step fail before its work counts as finished.
        Engine::Files::SetReplaceStepHook([failing](ReplaceStep step, bool done) {
            if (step == failing && !done) {
                throw FileError("write", "save.bin.bak.tmp", std::make_error_code(std::errc::no_space_on_device));
            }
        });
        EngineTest::WarningCapture log;
        EXPECT_NO_THROW(Engine::Files::ReplaceFileAtomically(path, Bytes("third save"), path + ".bak"));
        // The hook is shared state outside the test, so it is cleared before the checks; left in
        // place it would make later replacements fail as well.
        Engine::Files::SetReplaceStepHook({});
        EXPECT_EQ(Testing::ReadBytes(path), Bytes("third save"));
        // The backup stays one save older than usual: the second save could not be copied there,
        // and the first one was not lost in the attempt.
        EXPECT_EQ(Testing::ReadBytes(path + ".bak"), Bytes("first save"));
        EXPECT_FALSE(Engine::Files::Occupied(path + ".tmp"));
        EXPECT_FALSE(Engine::Files::Occupied(path + ".bak.tmp"));
        ASSERT_EQ(log.warnings.size(), 1u);
        // The warning passes on the system's own reason, here the text for no_space_on_device.
        EXPECT_NE(log.warnings[0].find("No space left on device"), std::string::npos) << log.warnings[0];
    }
}

TEST(SaveFolderFiles, AFailedSaveLeavesNoTemporaryFile) {
    const std::string folder = Testing::TestFolder();
    const std::string path = folder + "/save.bin";
    Engine::Files::ReplaceFileAtomically(path, Bytes("old save"));
    Engine::Files::SetReplaceStepHook([](Engine::Files::ReplaceStep step, bool done) {
        // The failing step is now the writing of the save itself, not of its backup.
        if (step == Engine::Files::ReplaceStep::WriteTemporary && !done) {
            throw FileError("write", "save.bin.tmp", std::make_error_code(std::errc::no_space_on_device));
        }
    });
    // Unlike a failed backup, this failure reaches the caller, because the new save is not on
    // disk.
    EXPECT_THROW(Engine::Files::ReplaceFileAtomically(path, Bytes("new save"), path + ".bak"), FileError);
    Engine::Files::SetReplaceStepHook({});
    // The old save is untouched, as the new bytes were still going to the temporary name.
    EXPECT_EQ(Testing::ReadBytes(path), Bytes("old save"));
    EXPECT_FALSE(Engine::Files::Occupied(path + ".tmp"));
}

TEST(SaveFolderFiles, ReadingLooksAtTheFileBeforeReadingIt) {
    const std::string folder = Testing::TestFolder();
    const std::string fifo = folder + "/fifo";
    // Opening a FIFO for reading blocks while it has no writer, so a reader that did not look
    // first would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = folder + "/sparse";
    Testing::WriteBytes(sparse, {});
    // Growing the empty file makes one of 3 GiB that takes up hardly any space where the file
    // system supports holes, but would need that much memory if read whole.
    fs::resize_file(sparse, std::uintmax_t{3} << 30);
    Testing::WriteBytes(folder + "/small", Bytes("12345"));

    struct Case {
        std::string path;
        std::size_t maxBytes;
        // The reason is checked apart from the message, so both the error code and the wording are
        // pinned.
        std::errc reason;
        const char* says;
    };
    // The limit of 32u << 20 is the 33554432 bytes the message names. /dev/zero would deliver
    // bytes without end, and the small file has 5 bytes against a limit of 4.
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
            // Reached when ReadAll returns instead of throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << c.path << ": read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Reason(), c.reason) << c.path;
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    // The limit is inclusive: 5 bytes are read when 5 are allowed.
    EXPECT_EQ(Engine::Files::ReadAll(folder + "/small", 5), Bytes("12345"));
}

class SaveFolderStore : public ::testing::Test {
protected:
    // The data path is shared by the whole program. The folder member is constructed before this
    // body runs, so its path can be used here.
    SaveFolderStore() { Engine::Application::SetPersistentDataPath(folder.Path().string()); }
    // The path is reset while the folder still exists, as members are destroyed after this body.
    ~SaveFolderStore() override { Engine::Application::SetPersistentDataPath(""); }

    // Stands for a start of the game: it puts a saver and a store on a new object and loads.
    // Calling it again in the same test loads the file anew, as a restart would. The results are
    // read from DataManager's static members.
    DataManager& Start() {
        auto& object = scene.CreateObject("DataManager", nullptr);
        // The file name is set before Init, which loads the save. The name has no extension here;
        // the file is progress.bin.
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
    // Changes a good save in memory before it is written, so the file itself is well formed and
    // what it holds is at fault.
    std::function<void(SavePayload&)> damage;
    // Takes no argument, as it looks at DataManager's static members after the start.
    std::function<void()> check;
};

// Files the reader accepts but the game would crash or run away on: used repaired, kept aside
// as they are, one warning.
TEST_F(SaveFolderStore, AFileWithRecordsTheGameCannotUseIsRepairedAndKeptAside) {
    // The starting point is LargeSave(2), with two hangars, two tanks and two target types per
    // hangar. Dropping one null target therefore leaves 1, and dropping an added null hangar or
    // tank leaves 2. An infinite wallet becomes 0, while a NaN highest money becomes 512.25, the
    // amount a LargeSave has in its wallet.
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
             // The entries point to one shared hangar, so the list shrinks to a single record
             // instead of 100,000.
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
        // The folder is emptied between cases, so a backup or a file kept aside by one case cannot
        // affect the next.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        SavePayload save = Testing::LargeSave(2);
        c.damage(save);
        const std::vector<std::uint8_t> bytes = WriteSave(save);
        Testing::WriteBytes(SaveFile(), bytes);

        EngineTest::WarningCapture log;
        Start();
        // Shows that the saved records are in use and that the game did not begin afresh.
        EXPECT_TRUE(DataManager::data->isFirstStartComplete);
        c.check();
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("the repaired records are used"), std::string::npos) << log.warnings[0];
        // What is kept aside is the file as it was found, byte for byte, not the repaired form.
        EXPECT_EQ(Testing::ReadBytes(SaveFile() + ".unreadable"), bytes);
    }
}

// A file whose repairs would drop records is worth less than a whole backup: the game starts from
// the backup, the file is kept aside, and the saves that follow never write a salvaged copy over
// the backup. Repairs that keep every record still use the file.
TEST_F(SaveFolderStore, AFileWhoseRepairsDropRecordsGivesWayToAWholeBackup) {
    struct Case {
        const char* name;
        std::function<void(SavePayload&)> damage;
        // Whether the repair loses a record, in which case the backup is expected to be loaded.
        bool backupWins;
    };
    // Out of 11 tanks the first case keeps none, the second keeps 10 of 11 hangars, and the third
    // loses one target type. The infinite wallet costs an amount but no record, so that file is
    // still used.
    const std::vector<Case> cases{
        {"all 11 tanks null", [](SavePayload& s) { s.tankData.assign(11, nullptr); }, true},
        {"a hangar listed again in place of another", [](SavePayload& s) { s.hangarData[1] = s.hangarData[0]; }, true},
        {"a null target type", [](SavePayload& s) { s.hangarData[0]->targetsData[1] = nullptr; }, true},
        {"an infinite wallet, no record lost",
         [](SavePayload& s) { s.data->Money = std::numeric_limits<float>::infinity(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        const std::vector<std::uint8_t> whole = WriteSave(Testing::LargeSave(11));
        Testing::WriteBytes(SaveFile() + ".bak", whole);
        SavePayload damaged = Testing::LargeSave(11);
        // The file has 700 in its wallet and the backup 512.25, so the amount after loading tells
        // which of them was used.
        damaged.data->Money = 700;  // the file is newer than its backup
        c.damage(damaged);
        const std::vector<std::uint8_t> bytes = WriteSave(damaged);
        Testing::WriteBytes(SaveFile(), bytes);

        EngineTest::WarningCapture log;
        auto& store = Start();
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_EQ(Testing::ReadBytes(SaveFile() + ".unreadable"), bytes);
        if (!c.backupWins) {
            // The damage replaced the 700 with infinity, which is repaired to 0. The backup would
            // have given 512.25.
            EXPECT_EQ(DataManager::data->Money, 0);
            EXPECT_NE(log.warnings[0].find("the repaired records are used"), std::string::npos) << log.warnings[0];
            continue;
        }
        EXPECT_NE(log.warnings[0].find("the backup " + SaveFile() + ".bak, which reads whole, was loaded instead"),
                  std::string::npos)
            << log.warnings[0];
        EXPECT_EQ(DataManager::data->Money, 512.25f);
        EXPECT_EQ(DataManager::tankData.size(), 11u);
        EXPECT_EQ(DataManager::hangarData.size(), 11u);
        // Saving twice matters: the second save finds the first one's file in place and can back
        // it up. If the salvaged records had been in use, they would have reached the backup by
        // then.
        store.SaveData();
        store.SaveData();
        const DecodedSave backup = ReadSave(Testing::ReadBytes(SaveFile() + ".bak"));
        EXPECT_EQ(backup.payload.tankData.size(), 11u);
        EXPECT_EQ(backup.payload.hangarData.size(), 11u);
    }
}

// Failures of the files while loading are logged; the game starts with what it could read.
TEST_F(SaveFolderStore, AFileThatCannotBeReadOrMovedDoesNotStopTheStart) {
    struct Case {
        const char* name;
        std::function<void(const std::string& save)> make;
        const char* says;
    };
    // Each case makes the save unreadable in another way. In the second, the name for the file
    // kept aside is taken as well, so the warning has to name the place it went to.
    const std::vector<Case> cases{
        {"a link loop at the save's name", [](const std::string& save) { Link(save, save); },
         "Too many levels of symbolic links"},
        {"a folder at the name the file is kept under",
         [](const std::string& save) {
             Testing::WriteBytes(save, Bytes("not a save"));
             fs::create_directory(save + ".unreadable");
         },
         "it is kept as "},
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
        // The assignment stands inside the macro so that the store can still be used after the
        // check.
        ASSERT_NO_THROW(store = &Start());
        EXPECT_FALSE(DataManager::data->isFirstStartComplete);
        // 1 is the wallet of a first start. None of these cases has a backup to fall back on.
        EXPECT_EQ(DataManager::data->Money, 1);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find(c.says), std::string::npos) << log.warnings[0];
        EXPECT_NE(log.warnings[0].find("the game starts as at a first start"), std::string::npos) << log.warnings[0];

        // An amount other than the starting 1, so the restart below proves that it was read from
        // the file.
        DataManager::data->Money = 5;
        // Saving has to work although the link, folder or oversized file was at the save's name
        // when the game started.
        ASSERT_NO_THROW(store->SaveData());
        Start();
        EXPECT_EQ(DataManager::data->Money, 5) << "the next save is good";
    }
}

TEST_F(SaveFolderStore, AnUnreadableBackupIsKeptAsideBeforeTheNextSaveWritesOverIt) {
    Testing::WriteBytes(SaveFile(), WriteSave(Testing::LargeSave(1)));
    Testing::WriteBytes(SaveFile() + ".bak", Bytes("a backup that is not a save"));
    EngineTest::WarningCapture log;
    // The save itself reads well, yet the backup is looked at during the start too, so its state
    // is reported before a save can replace it.
    auto& store = Start();
    EXPECT_TRUE(DataManager::data->isFirstStartComplete);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("The backup " + SaveFile() + ".bak could not be read"), std::string::npos)
        << log.warnings[0];
    // This save puts a new backup at the .bak name; the old bytes must by then be under
    // .bak.unreadable.
    store.SaveData();
    EXPECT_EQ(Testing::ReadBytes(SaveFile() + ".bak.unreadable"), Bytes("a backup that is not a save"));
}

// A missing save alone is no sign of a first start: where a backup exists, it is loaded. The three
// hangars show that its records are in use.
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
    // The sink keeps a reference to lines, so it is removed by its number before lines goes out of
    // scope. Removing it ahead of the checks also keeps later log lines out of the list.
    const int sink = Engine::LogSinks::Add([&](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    saver.Savee(Testing::LargeSave(2));
    const std::optional<SavePayload> loaded = saver.Loadd();
    Engine::LogSinks::Remove(sink);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->hangarData.size(), 2u);
    // Compares the whole list, so an extra line, a missing one or another order fails. The file
    // name other has become other.bin in the data folder.
    EXPECT_EQ(lines, (std::vector<std::string>{"Saving to " + File("other.bin"), "Loading from " + File("other.bin")}));
}

}  // namespace
}  // namespace Tarnbolt
