// The log file sink: every log line also goes to a file.

#include "engine/core/LogSinks.h"
#include "engine/core/Scene.h"
#include "engine/services/DataFolder.h"
#include "engine/services/LogFile.h"
#include "engine/services_test_support.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Opens log files in a temporary folder, logs through the normal calls and reads the files back to
// check what has been written and when. The open log file is process-wide, so opening another one
// replaces it, and TearDown closes it before the folder is removed. Because lines are buffered, a
// test has to force them out, for instance with a flush, before it reads.
class ServicesLogFile : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::LogSinks::CloseFile();
        Engine::Application::SetPersistentDataPath("");
    }

    EngineTest::TemporaryFolder folder;
};

// Lines are buffered; each of these writes out every line before it, in order.
TEST_F(ServicesLogFile, LinesAreOnDiskAfterAWarningAFlushAPauseOrTheClose) {
    const std::pair<const char*, std::function<void()>> writeOuts[] = {
        {"a warning", [] { Engine::Log::Warning("The ad did not finish due to an error."); }},
        {"a flush", [] { Engine::LogSinks::Flush(); }},
        {"the game paused", [] { Engine::Scene().SendApplicationPause(true); }},
        {"the close", [] { Engine::LogSinks::CloseFile(); }},
    };
    for (const auto& [what, writeOut] : writeOuts) {
        SCOPED_TRACE(what);
        auto path = folder.Path() / "run.log";
        // Reopening the same path empties it, so each round checks its own two lines and not those
        // of the round before.
        ASSERT_TRUE(Engine::LogSinks::OpenFile(path.string()));
        Engine::Log::Info("Hangar count 3");
        Engine::Log::Info("Collision Bullet");
        writeOut();
        const std::string text = EngineTest::ReadWholeFile(path);
        // Calling rfind with position 0 tests for a prefix. Equality would not do here, because
        // the warning adds a line of its own after the two.
        EXPECT_EQ(text.rfind("Hangar count 3\nCollision Bullet\n", 0), 0u) << text;
    }
    // The last round has closed the file already, so a second close has to be harmless.
    Engine::LogSinks::CloseFile();
    Engine::Log::Info("after closing");
    EXPECT_EQ(EngineTest::ReadWholeFile(folder.Path() / "run.log"), "Hangar count 3\nCollision Bullet\n");
}

TEST_F(ServicesLogFile, OpeningStartsTheFileAfreshAndMovesFromTheOldFile) {
    auto first = folder.Path() / "first.log";
    auto second = folder.Path() / "second.log";
    ASSERT_TRUE(Engine::LogSinks::OpenFile(first.string()));
    Engine::Log::Info("one");
    ASSERT_TRUE(Engine::LogSinks::OpenFile(second.string()));
    Engine::Log::Info("two");
    ASSERT_TRUE(Engine::LogSinks::OpenFile(first.string()));
    Engine::Log::Info("three");
    Engine::LogSinks::Flush();
    EXPECT_EQ(EngineTest::ReadWholeFile(first), "three\n");
    // No flush came between logging this line and leaving the file: opening the first file again
    // wrote it out.
    EXPECT_EQ(EngineTest::ReadWholeFile(second), "two\n");
}

TEST_F(ServicesLogFile, AFileAtItsSizeLimitStartsAgainWithItsNewestLines) {
    auto path = folder.Path() / "run.log";
    ASSERT_TRUE(Engine::LogSinks::OpenFile(path.string(), 200));
    // The hundred lines take 1990 bytes against a limit of 200, so the file starts again several
    // times. After the 54-byte notice 146 bytes are left, room for seven lines of 20 bytes.
    for (int i = 0; i < 100; ++i) Engine::Log::Info("Collision Target " + std::to_string(i));
    Engine::LogSinks::Flush();
    const std::string text = EngineTest::ReadWholeFile(path);
    EXPECT_LE(text.size(), 200u);
    EXPECT_EQ(text.rfind("The log reached its size limit and starts again here.\n", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("Collision Target 99\n")) << text;
}

TEST_F(ServicesLogFile, AFileThatCannotBeOpenedIsReported) {
    // The parent folder is missing. Opening reports this and does not make the folder, unlike the
    // data folder's log in the next test, whose folder is made on the way.
    EXPECT_FALSE(Engine::LogSinks::OpenFile((folder.Path() / "missing" / "run.log").string()));
    Engine::Log::Info("a line no file takes");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

TEST_F(ServicesLogFile, TheDataFolderLogIsTarnboltLogThere) {
    Engine::Application::SetPersistentDataPath((folder.Path() / "data").string());
    ASSERT_TRUE(Engine::LogSinks::OpenFileInDataFolder());
    Engine::Log::Info("Target Driver Setup Data");
    Engine::LogSinks::Flush();
    EXPECT_EQ(EngineTest::ReadWholeFile(folder.Path() / "data" / "tarnbolt.log"), "Target Driver Setup Data\n");
}

// A link at the log's name would have the game write its log over whatever it points to.
TEST_F(ServicesLogFile, ALinkAtTheLogsNameIsReplacedNotFollowed) {
    auto victim = folder.Path() / "victim";
    std::ofstream(victim) << "keep me";
    auto path = folder.Path() / "tarnbolt.log";
    std::filesystem::create_symlink(victim, path);
    ASSERT_TRUE(Engine::LogSinks::OpenFile(path.string()));
    Engine::Log::Info("a line");
    Engine::LogSinks::Flush();
    EXPECT_EQ(EngineTest::ReadWholeFile(victim), "keep me");
    // The name now belongs to a new file, which is why the link's old target keeps its text.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(EngineTest::ReadWholeFile(path), "a line\n");
}

}  // namespace
