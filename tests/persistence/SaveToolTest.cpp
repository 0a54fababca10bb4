// tarnbolt-save, run as a player's support question would run it.

#include "SampleSave.h"
#include "SaveFiles.h"

#include "persistence/SaveWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sys/wait.h>

namespace Tarnbolt {
namespace {

struct ToolRun {
    int exitCode;
    std::string output;
};

ToolRun Tool(const std::string& arguments) {
    const std::string command = std::string(TARNBOLT_SAVE_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, {}};
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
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
    EXPECT_EQ(json["tankData"][1]["TankName"], "");
    EXPECT_TRUE(json["tankData"][2]["TankName"].is_null());
    EXPECT_TRUE(json["tankData"][2]["UpgrateData"].is_null());
    EXPECT_EQ(json["hangarData"][0]["TankData"], (nlohmann::json{{"$ref", json["tankData"][0]["$id"]}}));
    EXPECT_EQ(json["hangarData"][3]["targetsData"][4]["NameTarget"], std::string(200, 'x'));
    EXPECT_EQ(json["hangarData"][4]["Price"], 1.2);
    EXPECT_EQ(json["targetDriver"]["UnloadTimeTargetsPrice"], 999.875);
    EXPECT_FALSE(json.contains("problems"));
}

// The original runtime's file, dumped and written again, is the file our writer makes.
TEST(SaveTool, WriteOfADumpGivesTheSameSave) {
    const std::string folder = Testing::TestFolder();
    Testing::WriteBytes(folder + "/mono.bin", Testing::MonoSampleBytes());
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
    Testing::WriteBytes(folder + "/cut.bin", {good.begin(), good.begin() + 100});
    SavePayload noData = Testing::SampleSave();
    noData.data = nullptr;
    Testing::WriteBytes(folder + "/nodata.bin", WriteSave(noData));
    Testing::WriteBytes(folder + "/bad.json", {'{', '}'});

    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
    };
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

}  // namespace
}  // namespace Tarnbolt
