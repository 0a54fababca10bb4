// The game's data folder: XDG rules, the --data-dir override, and creation of the folder.

#include "engine/files/FolderSync.h"
#include "engine/services/DataFolder.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services_test_support.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks where the game's data folder ends up and what is done to make it, using folders and
// environment variables that last for one test. The path is process-wide state, so the fixture
// resets it before and after each test. Setting a path and asking for it are separate steps:
// asking is what creates the folders and reports a failure. The last test covers the lock file
// that a holder keeps in such a folder.
class ServicesDataFolder : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetPersistentDataPath(""); }
    void TearDown() override { Engine::Application::SetPersistentDataPath(""); }

    static bool IsPrivateFolder(const fs::path& path) {
        struct stat info {};
        // The mask keeps the nine permission bits, so 0755 fails and 0700 passes. The fields of
        // info are read only after stat has succeeded.
        return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 0777) == 0700;
    }

    EngineTest::TemporaryFolder folder;
};

TEST_F(ServicesDataFolder, XdgDataHomeHoldsTheGamesFolder) {
    EngineTest::ScopedVariable xdg("XDG_DATA_HOME", (folder.Path() / "xdg" / "data").string());
    std::string path = Engine::Application::PersistentDataPath();
    EXPECT_EQ(path, (folder.Path() / "xdg" / "data" / "tarnbolt").string());
    EXPECT_TRUE(IsPrivateFolder(path));
    // Asking again finds the folder there.
    EXPECT_EQ(Engine::Application::PersistentDataPath(), path);
}

TEST_F(ServicesDataFolder, WithoutAnAbsoluteXdgDataHomeTheFolderIsUnderHome) {
    // HOME points into the temporary folder, so the default path is made there and not in the
    // user's own home.
    EngineTest::ScopedVariable home("HOME", (folder.Path() / "home").string());
    for (std::optional<std::string> xdg :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/data")}) {
        EngineTest::ScopedVariable variable("XDG_DATA_HOME", xdg);
        EXPECT_EQ(Engine::Application::PersistentDataPath(),
                  (folder.Path() / "home" / ".local" / "share" / "tarnbolt").string());
    }
    EXPECT_TRUE(IsPrivateFolder(folder.Path() / "home" / ".local" / "share" / "tarnbolt"));
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(ServicesDataFolder, TheDataDirOverrideIsUsedAndMadeAbsolute) {
    Engine::Application::SetPersistentDataPath((folder.Path() / "custom" / "nested/").string());
    EXPECT_EQ(Engine::Application::PersistentDataPath(), (folder.Path() / "custom" / "nested").string());
    EXPECT_TRUE(fs::is_directory(folder.Path() / "custom" / "nested"));

    // The working directory is put back before the path is asked for, so the result shows that a
    // relative path is resolved when it is set, not when it is read.
    fs::path previous = fs::current_path();
    fs::current_path(folder.Path());
    Engine::Application::SetPersistentDataPath("relative/dir");
    fs::current_path(previous);
    EXPECT_EQ(Engine::Application::PersistentDataPath(), (folder.Path() / "relative" / "dir").string());

    EngineTest::ScopedVariable xdg("XDG_DATA_HOME", (folder.Path() / "xdg").string());
    Engine::Application::SetPersistentDataPath("");
    EXPECT_EQ(Engine::Application::PersistentDataPath(), (folder.Path() / "xdg" / "tarnbolt").string());
}

TEST_F(ServicesDataFolder, AFolderThatCannotBeMadeIsAnError) {
    // The temporary stream closes at the end of the statement, leaving a regular file that can be
    // neither a parent of the data folder nor the folder itself.
    std::ofstream(folder.Path() / "file") << "in the way";
    Engine::Application::SetPersistentDataPath((folder.Path() / "file" / "data").string());
    EXPECT_THROW(Engine::Application::PersistentDataPath(), std::runtime_error);
    Engine::Application::SetPersistentDataPath((folder.Path() / "file").string());
    EXPECT_THROW(Engine::Application::PersistentDataPath(), std::runtime_error);
}

// A folder made survives a power loss only once its parent is flushed; each new folder's parent is.
TEST_F(ServicesDataFolder, EachNewFoldersParentIsFlushedAfterItIsMade) {
    // This folder is made before the hook is set, so its own creation is not among the recorded
    // flushes.
    fs::create_directories(folder.Path() / "home");
    std::vector<std::string> flushed;
    Engine::Files::SetFolderSyncHook([&](const std::string& synced) { flushed.push_back(synced); });
    Engine::Application::SetPersistentDataPath((folder.Path() / "home" / "a" / "b" / "tarnbolt").string());
    Engine::Application::PersistentDataPath();
    const std::vector<std::string> made = flushed;
    flushed.clear();
    Engine::Application::PersistentDataPath();
    // The hook holds a reference to flushed, a local, and so must go before the test ends.
    Engine::Files::SetFolderSyncHook({});

    const fs::path home = folder.Path() / "home";
    EXPECT_EQ(made, (std::vector<std::string>{home.string(), (home / "a").string(), (home / "a" / "b").string()}));
    EXPECT_TRUE(flushed.empty()) << "a folder that is there already is left alone";
}

// One game per folder: a second holder does not get the lock while the first lives, and gets it after.
TEST_F(ServicesDataFolder, TheFoldersLockHasOneHolderAtATime) {
    const std::string path = folder.Path().string();
    {
        Engine::DataFolderLock first(path);
        ASSERT_TRUE(first.Held());
        EXPECT_EQ(first.Path(), path + "/tarnbolt.lock");
        // Both holders are in one process, so the lock has to tell them apart there. A POSIX
        // record lock from fcntl, which belongs to the whole process, would be granted twice.
        Engine::DataFolderLock second(path);
        EXPECT_FALSE(second.Held());
    }
    Engine::DataFolderLock third(path);
    EXPECT_TRUE(third.Held());
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "tarnbolt.lock"));
}

}  // namespace
