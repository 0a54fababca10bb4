// A restart in the process (the input script's `restart`, Application::RequestRestart) against a new
// process: the game after the restart must be the game a new start of the program on that save gives.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A restart asked at 0.99 s is carried out after the frame of 1.0 s (frame 61 at 60 frames a second);
// the new game's first frame comes 1/60 s later. A run of 5 s then gives the new game 240 frames, as
// a new process run for 239/60 s has, and the clock has moved on by 61/60 s, about a second.
constexpr const char* kRestartedRun = "--seconds 5 --now 2026-12-22T10:04:59";
constexpr const char* kNewProcessRun = "--seconds 3.98333333 --now 2026-12-22T10:05:00";

class ProgramRestart : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tarnbolt-restart-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    /// Runs the program headless on the data folder `dataDir` (under the test's folder) with the
    /// seed 7; returns the exit status, with the output in the failure message.
    int Run(const std::string& dataDir, const std::string& arguments) {
        const fs::path output = root / "output.txt";
        const std::string command = std::string(TARNBOLT_BINARY_DIR) + "/bin/tarnbolt --headless --seed 7 --data-dir " +
                                    (root / dataDir).string() + " " + arguments + " >" + output.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        lastOutput = text.str();
        return WEXITSTATUS(status);
    }

    nlohmann::json Report(const std::string& name) {
        std::ifstream in(root / name);
        return nlohmann::json::parse(in);
    }

    /// A save of a played game: the patient bot's first two minutes.
    fs::path PlayedSave(const std::string& dataDir) {
        EXPECT_EQ(Run(dataDir, "--bot patient --seconds 120 --now 2026-12-22T10:00:00"), 0) << lastOutput;
        return root / dataDir / "tarnbolt.bin";
    }

    void Script(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

    fs::path root;
    std::string lastOutput;
};

TEST_F(ProgramRestart, ARestartOnAnotherSaveGivesTheSceneOfANewProcessOnThatSave) {
    const fs::path save = PlayedSave("played");
    fs::create_directories(root / "fresh");
    fs::copy_file(save, root / "fresh" / "tarnbolt.bin");
    ASSERT_EQ(Run("fresh", std::string(kNewProcessRun) + " --report " + (root / "fresh.json").string()), 0)
        << lastOutput;

    // Another game, played and saved, restarts on the played save.
    ASSERT_EQ(Run("other", "--bot patient --seconds 30 --now 2026-12-22T09:00:00"), 0) << lastOutput;
    const std::uintmax_t otherSaveBytes = fs::file_size(root / "other" / "tarnbolt.bin");
    Script("restart.txt", "0.99 restart " + save.string() + "\n");
    ASSERT_EQ(Run("other", std::string(kRestartedRun) + " --script " + (root / "restart.txt").string() + " --report " +
                               (root / "restarted.json").string()),
              0)
        << lastOutput;

    const nlohmann::json fresh = Report("fresh.json");
    ASSERT_GT(fresh["objects"].size(), 100u);
    EXPECT_EQ(Report("restarted.json"), fresh);
    // The game it replaced is kept aside, saved by the pause before the restart (its 30 s of play
    // made it no smaller).
    const fs::path kept = root / "other" / "tarnbolt.bin.before-restart";
    ASSERT_TRUE(fs::exists(kept)) << "the replaced save is not kept aside";
    EXPECT_GE(fs::file_size(kept), otherSaveBytes);
}

TEST_F(ProgramRestart, ARestartAfreshGivesTheSceneOfAFirstStart) {
    ASSERT_EQ(Run("first", std::string(kNewProcessRun) + " --report " + (root / "first.json").string()), 0)
        << lastOutput;
    PlayedSave("played");
    Script("afresh.txt", "0.99 restart\n");
    ASSERT_EQ(Run("played", std::string(kRestartedRun) + " --script " + (root / "afresh.txt").string() + " --report " +
                                (root / "afresh.json").string()),
              0)
        << lastOutput;
    EXPECT_EQ(Report("afresh.json"), Report("first.json"));
    EXPECT_TRUE(fs::exists(root / "played" / "tarnbolt.bin.before-restart"));
}

TEST_F(ProgramRestart, RestartsOneAfterAnotherEndAsASingleRestartDoes) {
    const fs::path save = PlayedSave("played");
    std::string script;
    for (int i = 1; i <= 8; ++i)
        script += std::to_string(0.99 * i / 8) + (i % 2 ? " restart\n" : " restart " + save.string() + "\n");
    Script("restarts.txt", script);
    ASSERT_EQ(Run("many", std::string(kRestartedRun) + " --script " + (root / "restarts.txt").string() + " --report " +
                              (root / "many.json").string()),
              0)
        << lastOutput;
    Script("restart.txt", "0.99 restart " + save.string() + "\n");
    ASSERT_EQ(Run("one", std::string(kRestartedRun) + " --script " + (root / "restart.txt").string() + " --report " +
                             (root / "one.json").string()),
              0)
        << lastOutput;
    EXPECT_EQ(Report("many.json"), Report("one.json"));
}

}  // namespace
