// tarnbolt-save, run as a player's support question would run it.

#include "SampleSave.h"
#include "SaveFiles.h"

#include "persistence/SaveCode.h"
#include "persistence/SaveTransfer.h"
#include "persistence/SaveWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>

namespace Tarnbolt {
namespace {

// What a run of the tool left behind. exitCode is -1 when the command could not be started or did
// not exit by itself, which no expected code matches. output holds standard output and standard
// error together, in the order they reached the pipe.
struct ToolRun {
    int exitCode;
    std::string output;
};

/// runner: a command the tool runs under, such as "timeout 20".
ToolRun Tool(const std::string& arguments, const std::string& runner = "") {
    // popen hands the line to a shell, so arguments may contain redirections, and paths are not
    // quoted. The 2>&1 stands last: after a "> file" in the arguments it sends errors to that file
    // too, and output stays empty.
    const std::string command = runner + " " + std::string(TARNBOLT_SAVE_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, {}};
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // Called after the pipe has been read to its end, since a tool with much to print could not
    // finish while the pipe is full. pclose waits for the command and returns a wait status, not
    // the exit code itself.
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code and is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SaveTool, DumpShowsEveryFieldByNameAndMarksSharedRecords) {
    const std::string path = Testing::TestFolder() + "/save.bin";
    Testing::WriteBytes(path, WriteSave(Testing::SampleSave()));
    const ToolRun run = Tool("dump " + path);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json json = nlohmann::json::parse(run.output);

    EXPECT_EQ(json["data"]["Money"], 123.5);
    EXPECT_EQ(json["data"]["Date"], "22.12.2026 21:12:16");
    // The empty name and the null name on the next line are different values in a save, and the
    // dump has to keep them apart.
    EXPECT_EQ(json["tankData"][1]["TankName"], "");
    EXPECT_TRUE(json["tankData"][2]["TankName"].is_null());
    EXPECT_TRUE(json["tankData"][2]["UpgrateData"].is_null());
    // A shared record is written out once with an $id, and other places hold an object with just a
    // $ref to it. The parentheses around the expected object keep its commas from splitting the
    // macro's arguments.
    EXPECT_EQ(json["hangarData"][0]["TankData"], (nlohmann::json{{"$ref", json["tankData"][0]["$id"]}}));
    EXPECT_EQ(json["hangarData"][3]["targetsData"][4]["NameTarget"], std::string(200, 'x'));
    // Compared with the double 1.2. A 32-bit float widened to a double and printed in full would
    // read 1.2000000476837158 and fail here.
    EXPECT_EQ(json["hangarData"][4]["Price"], 1.2);
    EXPECT_EQ(json["targetDriver"]["UnloadTimeTargetsPrice"], 999.875);
    // The key appears when the save has faults to report, as in the dump of nodata.bin further
    // down.
    EXPECT_FALSE(json.contains("problems"));
}

// The original runtime's file, dumped and written again, is the file our writer makes.
TEST(SaveTool, WriteOfADumpGivesTheSameSave) {
    const std::string folder = Testing::TestFolder();
    Testing::WriteBytes(folder + "/mono.bin", Testing::MonoSampleBytes());
    // The shell sends the dump to the file. Error output would land there as well and spoil the
    // JSON that the write below parses.
    const ToolRun dump = Tool("dump " + folder + "/mono.bin > " + folder + "/save.json");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    const ToolRun write = Tool("write " + folder + "/save.json " + folder + "/ours.bin");
    ASSERT_EQ(write.exitCode, 0) << write.output;
    EXPECT_EQ(Testing::ReadBytes(folder + "/ours.bin"), WriteSave(Testing::SampleSave()));
}

TEST(SaveTool, CheckSaysWhatIsWrongAndExitsByTheVerdict) {
    const std::string folder = Testing::TestFolder();
    std::vector<std::uint8_t> good = WriteSave(Testing::LargeSave(5));
    Testing::WriteBytes(folder + "/good.bin", good);
    // Cut inside the library name: 63 bytes from byte 51 would reach byte 114, and the file ends
    // at 100.
    Testing::WriteBytes(folder + "/cut.bin", {good.begin(), good.begin() + 100});
    SavePayload noData = Testing::SampleSave();
    // WriteSave accepts a save without its data entry, which gives a file that is well formed but
    // not usable: check fails on it, while dump still shows it with exit code 0 and lists the
    // fault under "problems".
    noData.data = nullptr;
    Testing::WriteBytes(folder + "/nodata.bin", WriteSave(noData));
    // Valid JSON without a single entry, so the failure comes from the missing data and not from
    // parsing.
    Testing::WriteBytes(folder + "/bad.json", {'{', '}'});

    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
    };
    // Exit code 0 is success, 1 a file that failed, 2 a command line the tool does not understand.
    // Help that was asked for counts as success.
    const std::vector<Case> cases{
        {"check " + folder + "/good.bin", 0,
         "good: " + folder + "/good.bin: 5 tanks, 5 hangars (5 holding a tank of the tank list), 10 target types"},
        {"check " + folder + "/cut.bin", 1, "bad: " + folder + "/cut.bin: byte 51: a library name of 63 bytes runs past the end of the file"},
        {"check " + folder + "/nodata.bin", 1, "entry 0 (data) holds null"},
        {"check " + folder + "/none.bin", 1, "No such file or directory"},
        {"dump " + folder + "/nodata.bin", 0, "\"problems\""},
        {"write " + folder + "/bad.json " + folder + "/out.bin", 1, "data: the entry is missing"},
        {"check", 2, "usage:"},
        {"rewrite a b", 2, "usage:"},
        {"--help", 0, "check  reads FILE as the game would"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

// Hostile saves made the way a player's support question would bring them: a dump, edited, written
// again. What the game would repair is not good; what the reader refuses is never written.
TEST(SaveTool, CheckAgreesWithTheGameAndWriteKeepsToTheReadersCaps) {
    const std::string folder = Testing::TestFolder();
    Testing::WriteBytes(folder + "/base.bin", WriteSave(Testing::LargeSave(2)));
    const ToolRun dump = Tool("dump " + folder + "/base.bin");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    // ordered_json keeps the dump's order of keys through the edit; plain json would sort them by
    // name.
    const nlohmann::ordered_json base = nlohmann::ordered_json::parse(dump.output);

    struct Case {
        const char* name;
        std::function<void(nlohmann::ordered_json&)> edit;
        // With 0 the edited save is written and the text in says is looked for in the output of
        // check. With 1 the write itself must fail with that text.
        int writeExit;
        std::string says;
    };
    // JSON has no number for NaN, so the edit puts in the text "NaN", which the tool reads back as
    // the value. The repeated hangar is added as a $ref, which makes it the same record again and
    // not an equal copy.
    const std::vector<Case> cases{
        {"null hangar", [](nlohmann::ordered_json& j) { j["hangarData"].push_back(nullptr); }, 0,
         "1 null elements of the hangar list dropped when the game loads it"},
        {"null tank", [](nlohmann::ordered_json& j) { j["tankData"].push_back(nullptr); }, 0,
         "1 null elements of the tank list dropped"},
        {"null target", [](nlohmann::ordered_json& j) { j["hangarData"][0]["targetsData"][1] = nullptr; }, 0,
         "1 null elements of a hangar's target list dropped"},
        {"null upgrade record", [](nlohmann::ordered_json& j) { j["tankData"][1]["UpgrateData"] = nullptr; }, 0,
         "1 tanks without an upgrade record given a new empty one"},
        {"repeated hangar",
         [](nlohmann::ordered_json& j) { j["hangarData"].push_back({{"$ref", j["hangarData"][0]["$id"]}}); }, 0,
         "1 repeated records of the hangar list kept once"},
        {"NaN highest money", [](nlohmann::ordered_json& j) { j["data"]["MaxMoney"] = "NaN"; }, 0,
         "highest money amounts that were not a finite number of at least 0 set to the wallet"},
        {"70,000-byte text",
         [](nlohmann::ordered_json& j) { j["hangarData"][1]["targetsData"][0]["NameTarget"] = std::string(70'000, 'x'); },
         1, "NameTarget of a Tarnbolt.TargetData is a text of 70000 bytes, more than the 65536 a save may hold"},
    };
    for (const Case& c : cases) {
        // Edited on a copy, so a row does not inherit the damage of the rows before it.
        nlohmann::ordered_json edited = base;
        c.edit(edited);
        Testing::WriteBytes(folder + "/edited.json", [&] {
            const std::string text = edited.dump();
            return std::vector<std::uint8_t>(text.begin(), text.end());
        }());
        // The rows share one file name. A file left by the row before would make a refused write
        // look as if it had written, or be checked in place of the new one.
        std::filesystem::remove(folder + "/edited.bin");
        const ToolRun write = Tool("write " + folder + "/edited.json " + folder + "/edited.bin");
        EXPECT_EQ(write.exitCode, c.writeExit) << c.name << "\n" << write.output;
        if (c.writeExit != 0) {
            EXPECT_NE(write.output.find(c.says), std::string::npos) << c.name << "\n" << write.output;
            // A refused save must leave no file behind, not even a partial one.
            EXPECT_FALSE(std::filesystem::exists(folder + "/edited.bin")) << c.name;
            continue;
        }
        const ToolRun check = Tool("check " + folder + "/edited.bin");
        // The file was written and can be read, yet the verdict is bad, because the game would
        // have to repair it on loading.
        EXPECT_EQ(check.exitCode, 1) << c.name << "\n" << check.output;
        EXPECT_NE(check.output.find("bad: " + folder + "/edited.bin: "), std::string::npos) << check.output;
        EXPECT_NE(check.output.find(c.says), std::string::npos) << c.name << "\n" << check.output;
    }
}

TEST(SaveTool, CheckRefusesWhatIsNoSaveFileWithoutReadingIt) {
    const std::string folder = Testing::TestFolder();
    // Opening a fifo for reading normally blocks until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
    Testing::WriteBytes(folder + "/sparse", {});
    // Extending the empty file gives it a size of 3 GiB, commonly without using that space on
    // disk. The wide type is needed because 3 << 30 does not fit in a 32-bit int.
    std::filesystem::resize_file(folder + "/sparse", std::uintmax_t{3} << 30);
    for (const std::string& path : {folder + "/fifo", std::string("/dev/zero"), folder + "/sparse"}) {
        // A check that blocks or reads gigabytes is ended by the timeout and fails here.
        const ToolRun run = Tool("check " + path, "timeout 20");
        // timeout exits with 124 when it has to stop the command, so a check that hangs cannot
        // pass for one that refused.
        EXPECT_EQ(run.exitCode, 1) << path << "\n" << run.output;
        EXPECT_NE(run.output.find("bad: " + path + ": read " + path + ": it "), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace Tarnbolt

namespace Tarnbolt {
namespace {

// export and import, code and decode: a save and its side file carried out and back in by scripts.
TEST(SaveToolTransfer, ASaveCarriedOutAndBackComesBackByteForByteAndTheSaveItReplacesIsKept) {
    const std::string folder = Testing::TestFolder();
    const std::vector<std::uint8_t> save = WriteSave(Testing::LargeSave(2));
    const std::vector<std::uint8_t> side{'{', '"', 'v', 'e', 'r', 's', 'i', 'o', 'n', '"', ':', '1', '}'};
    Testing::WriteBytes(folder + "/tarnbolt.bin", save);
    // The side file belongs to the save by its name and place: tarnbolt.bin goes with
    // tarnbolt.side.json in the same folder. The commands below are given just the path of the
    // save.
    Testing::WriteBytes(folder + "/tarnbolt.side.json", side);
    std::filesystem::create_directories(folder + "/other");
    const std::vector<std::uint8_t> other = WriteSave(Testing::LargeSave(7));
    // The save to be replaced has 7 hangars instead of 2, so the two cannot be mistaken for each
    // other in the checks.
    Testing::WriteBytes(folder + "/other/tarnbolt.bin", other);

    const ToolRun exported = Tool("export " + folder + "/tarnbolt.bin " + folder + "/out.tarnbolt");
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    const ToolRun imported = Tool("import " + folder + "/out.tarnbolt " + folder + "/other/tarnbolt.bin");
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_NE(imported.output.find("holds 2 hangars, 2 tanks"), std::string::npos) << imported.output;
    EXPECT_EQ(Testing::ReadBytes(folder + "/other/tarnbolt.bin"), save);
    // The target folder had no side file before, so this one can only have come out of the export.
    EXPECT_EQ(Testing::ReadBytes(folder + "/other/tarnbolt.side.json"), side);
    // The save it replaced is an export of its own, which brings it back.
    const std::vector<std::string> kept = SaveTransfer::ListExports(folder + "/other/exports");
    // The import made the exports folder next to the save it replaced. The count is asserted
    // before the first entry is used.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(SaveTransfer::ReadExport(kept[0]).save, other);

    const ToolRun code = Tool("code " + folder + "/tarnbolt.bin");
    ASSERT_EQ(code.exitCode, 0) << code.output;
    // The output must be the code and one line break, so that a script can take it as it is. As
    // errors share the pipe, this also rules out stray messages.
    EXPECT_EQ(code.output, SaveCode::Encode({save, side}) + "\n");
    // The "-" makes decode take the code from standard input, here an exported file, so a file
    // made by export can be decoded as a code.
    const ToolRun decoded = Tool("decode - " + folder + "/decoded.bin < " + folder + "/out.tarnbolt");
    ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
    EXPECT_EQ(Testing::ReadBytes(folder + "/decoded.bin"), save);
    EXPECT_EQ(Testing::ReadBytes(folder + "/decoded.side.json"), side);
}

TEST(SaveToolTransfer, ABadCodeOrSaveFailsWithItsFaultAndWritesNothing) {
    const std::string folder = Testing::TestFolder();
    const std::vector<std::uint8_t> save = WriteSave(Testing::LargeSave(1));
    Testing::WriteBytes(folder + "/tarnbolt.bin", save);
    Testing::WriteBytes(folder + "/junk.bin", {'j', 'u', 'n', 'k'});
    // Encoded with an empty side file, which stands for a save that has none.
    std::string changed = SaveCode::Encode({save, {}});
    // Swaps one character for another that is sure to differ: A becomes B, and anything else
    // becomes A. The code keeps its length, so the checksum has to find the fault.
    changed[60] = changed[60] == 'A' ? 'B' : 'A';
    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
    };
    const std::vector<Case> cases{
        {"decode " + changed + " " + folder + "/tarnbolt.bin", 1,
         "tarnbolt-save: the code cannot be used: the code's checksum does not match"},
        {"decode TB1-AAAA " + folder + "/tarnbolt.bin", 1,
         "tarnbolt-save: the code cannot be used: the code is cut short"},
        {"import " + folder + "/junk.bin " + folder + "/tarnbolt.bin", 1,
         "tarnbolt-save: " + folder + "/junk.bin cannot be used: this is not a save code"},
        {"export " + folder + "/junk.bin " + folder + "/junk.tarnbolt", 1,
         "tarnbolt-save: " + folder + "/junk.bin cannot be used: the save in it cannot be read"},
        {"code", 2, "usage: tarnbolt-save"},
    };
    for (const Case& c : cases) {
        // The first row carries a whole code in its arguments, so the trace shows the first 60
        // characters.
        SCOPED_TRACE(c.arguments.substr(0, 60));
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        // The text must open the output, not just occur in it, so nothing may be printed ahead of
        // the fault.
        EXPECT_EQ(run.output.substr(0, c.says.size()), c.says) << run.output;
    }
    // Three of the rows above name this file as their target, and it must still hold the save
    // written at the start.
    EXPECT_EQ(Testing::ReadBytes(folder + "/tarnbolt.bin"), save);
    // A successful import keeps the old save in this folder. Its absence shows that the failed
    // ones stopped before they got that far.
    EXPECT_FALSE(std::filesystem::exists(folder + "/exports"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/junk.tarnbolt"));
}

}  // namespace
}  // namespace Tarnbolt
