// The file facility the save store writes through.

#include "SaveFiles.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Engine::Files {
namespace {

using Tarnbolt::Testing::TestFolder;

// Copies the characters without a terminator, so the expected content has exactly the length of
// the text.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The write overwrites in place and does not truncate: "XY" over "abcdef" replaces the first two
// bytes, and the file stays six bytes long.
TEST(Files, WriteFromStartKeepsTheOldTail) {
    const std::string path = TestFolder() + "/file.bin";
    EXPECT_FALSE(Exists(path));
    WriteFromStart(path, Bytes("abcdef"));
    WriteFromStart(path, Bytes("XY"));
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(ReadAll(path), Bytes("XYcdef"));
}

// Three replacements of one path show the backup's life: none at first, then the previous content,
// then untouched when no backup path is passed.
TEST(Files, ReplaceFileAtomicallyLeavesExactlyTheNewBytesAndKeepsTheOldAsBackup) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/save.bin";
    const std::string backup = BackupPathOf(path);

    ReplaceFileAtomically(path, Bytes("first, long content"), backup);
    EXPECT_EQ(ReadAll(path), Bytes("first, long content"));
    EXPECT_FALSE(Exists(backup)) << "nothing to keep before the first save";

    // The new content is shorter than the old one, so a tail left over from an overwrite in place
    // would show up here.
    ReplaceFileAtomically(path, Bytes("second"), backup);
    EXPECT_EQ(ReadAll(path), Bytes("second"));
    EXPECT_EQ(ReadAll(backup), Bytes("first, long content"));

    ReplaceFileAtomically(path, Bytes("third"));
    EXPECT_EQ(ReadAll(backup), Bytes("first, long content")) << "no backup asked for";

    // The two files expected are the save and its backup.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 2u) << "no temporary file is left behind";
}

TEST(Files, MoveFileReplacesTheTarget) {
    const std::string folder = TestFolder();
    WriteFromStart(folder + "/a", Bytes("a"));
    WriteFromStart(folder + "/b", Bytes("b"));
    MoveFile(folder + "/a", folder + "/b");
    EXPECT_FALSE(Exists(folder + "/a"));
    EXPECT_EQ(ReadAll(folder + "/b"), Bytes("a"));
}

TEST(Files, FailuresAreReportedWithThePathAndTheReason) {
    const std::string folder = TestFolder();
    EXPECT_FALSE(Exists(folder)) << "a folder is not a file";

    struct Case {
        const char* name;
        std::function<void()> action;
        // The path that the error must name, which is not always the path passed first: a
        // replacement fails on its ".tmp" file, and a move reports its destination.
        std::string path;
    };
    const std::string missing = folder + "/missing/save.bin";
    const std::vector<Case> cases{
        {"read a missing file", [&] { ReadAll(folder + "/none"); }, folder + "/none"},
        {"write into a missing folder", [&] { WriteFromStart(missing, Bytes("x")); }, missing},
        {"replace in a missing folder", [&] { ReplaceFileAtomically(missing, Bytes("x")); }, missing + ".tmp"},
        {"move a missing file", [&] { MoveFile(folder + "/none", folder + "/other"); }, folder + "/other"},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            // Reached only if the action did not throw; without it a silent success would pass.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), c.path) << c.name;
            // Compared with the portable std::errc value, not with a platform's own error number.
            EXPECT_EQ(error.Reason(), std::errc::no_such_file_or_directory) << c.name;
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << c.name;
        }
    }
}

}  // namespace
}  // namespace Engine::Files
