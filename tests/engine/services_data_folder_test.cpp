// The game's data folder: XDG rules, the --data-dir override, and creation of the folder.

#include "engine/services/DataFolder.h"
#include "engine/services_test_support.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Checks which folder the game's data path resolves to and that asking for the path creates the
// folder. The override set through SetPersistentDataPath wins, then an absolute XDG_DATA_HOME,
// then .local/share under HOME. The override belongs to the whole process, so it is cleared with
// an empty path before and after each test. Environment changes are undone by scoped helpers, and
// the folders are made inside a temporary one.
class ServicesDataFolder : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetPersistentDataPath(""); }
    void TearDown() override { Engine::Application::SetPersistentDataPath(""); }

    // True only for an existing folder whose permission bits are exactly 0700, so that group and
    // others have no access.
    static bool IsPrivateFolder(const fs::path& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 0777) == 0700;
    }

    EngineTest::TemporaryFolder folder;
};

TEST_F(ServicesDataFolder, XdgDataHomeHoldsTheGamesFolder) {
    // Neither xdg nor data exists yet, so the missing parents have to be created as well.
    EngineTest::ScopedVariable xdg("XDG_DATA_HOME", (folder.Path() / "xdg" / "data").string());
    std::string path = Engine::Application::PersistentDataPath();
    EXPECT_EQ(path, (folder.Path() / "xdg" / "data" / "tarnbolt").string());
    EXPECT_TRUE(IsPrivateFolder(path));
    // Asking again finds the folder there.
    EXPECT_EQ(Engine::Application::PersistentDataPath(), path);
}

TEST_F(ServicesDataFolder, WithoutAnAbsoluteXdgDataHomeTheFolderIsUnderHome) {
    EngineTest::ScopedVariable home("HOME", (folder.Path() / "home").string());
    // Unset, empty and relative values must all lead to the same folder under HOME.
    for (std::optional<std::string> xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                                           std::optional<std::string>("relative/data")}) {
        EngineTest::ScopedVariable variable("XDG_DATA_HOME", xdg);
        EXPECT_EQ(Engine::Application::PersistentDataPath(),
                  (folder.Path() / "home" / ".local" / "share" / "tarnbolt").string());
    }
    EXPECT_TRUE(IsPrivateFolder(folder.Path() / "home" / ".local" / "share" / "tarnbolt"));
    // The relative value must not have made a folder in the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(ServicesDataFolder, TheDataDirOverrideIsUsedAndMadeAbsolute) {
    // The trailing slash is there on purpose: the path comes back without it.
    Engine::Application::SetPersistentDataPath((folder.Path() / "custom" / "nested/").string());
    EXPECT_EQ(Engine::Application::PersistentDataPath(), (folder.Path() / "custom" / "nested").string());
    EXPECT_TRUE(fs::is_directory(folder.Path() / "custom" / "nested"));

    fs::path previous = fs::current_path();
    fs::current_path(folder.Path());
    Engine::Application::SetPersistentDataPath("relative/dir");
    // The working directory is put back before the path is asked for. The result still lies under
    // the temporary folder, so a relative override is made absolute when it is set.
    fs::current_path(previous);
    EXPECT_EQ(Engine::Application::PersistentDataPath(), (folder.Path() / "relative" / "dir").string());

    EngineTest::ScopedVariable xdg("XDG_DATA_HOME", (folder.Path() / "xdg").string());
    // An empty override hands the choice back to XDG_DATA_HOME.
    Engine::Application::SetPersistentDataPath("");
    EXPECT_EQ(Engine::Application::PersistentDataPath(), (folder.Path() / "xdg" / "tarnbolt").string());
}

TEST_F(ServicesDataFolder, AFolderThatCannotBeMadeIsAnError) {
    // The temporary stream closes at the end of this statement, so the file is on disk before a
    // folder is asked for beneath it.
    std::ofstream(folder.Path() / "file") << "in the way";
    Engine::Application::SetPersistentDataPath((folder.Path() / "file" / "data").string());
    EXPECT_THROW(Engine::Application::PersistentDataPath(), std::runtime_error);
    // Here the path itself is taken by a regular file, which must not pass for an existing folder.
    Engine::Application::SetPersistentDataPath((folder.Path() / "file").string());
    EXPECT_THROW(Engine::Application::PersistentDataPath(), std::runtime_error);
}

}  // namespace
