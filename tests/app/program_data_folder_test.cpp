// The game program and its data folder from outside: one game per folder, a save that cannot be
// written, and a save too large for the memory there is.
#include "engine/services/DataFolderLock.h"
#include "persistence/SaveWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode;
    std::string output;
};

class ProgramDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tarnbolt-data-folder-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Data() const { return folder / "data"; }

    /// A headless run on the data folder; `limits` are shell commands run first (ulimit, trap).
    Outcome Run(const std::string& limits, const std::string& arguments = "--headless --seconds 3") {
        const std::string log = (folder / "output.txt").string();
        const std::string command = "(" + limits + " " + std::string(TARNBOLT_BINARY_DIR) +
                                    "/bin/tarnbolt --data-dir " + Data().string() + " " + arguments + ") >" + log +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text.str()};
    }

    /// Every file of the data folder with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(Data())) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return files;
    }

    /// A valid save of `hangars` built hangars, all bought.
    void WriteSave(int hangars) {
        Tarnbolt::SavePayload payload;
        payload.data = std::make_shared<Tarnbolt::Data>();
        *payload.data = Tarnbolt::Data{true, 5, 1, 5, 1, "12/22/2026 10:00:00 AM", false};
        for (int i = 0; i < hangars; ++i) {
            auto hangar = std::make_shared<Tarnbolt::HangarData>();
            hangar->IsBought = hangar->IsBuilt = true;
            hangar->Price = 100;
            hangar->TankPriceConst = 3;
            hangar->BuildTime = 5;
            hangar->AmountSpaceTargets = 1;
            payload.hangarData.push_back(hangar);
        }
        payload.targetDriver = std::make_shared<Tarnbolt::TargetDriverData>();
        *payload.targetDriver = Tarnbolt::TargetDriverData{1, 10, 100, 1, 500, 0, 800, 0, 500, 0, 500, 0};
        const std::vector<std::uint8_t> bytes = Tarnbolt::WriteSave(payload);
        std::ofstream(Data() / "tarnbolt.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder;
};

TEST_F(ProgramDataFolder, ASecondGameOnTheSameFolderSaysSoAndTouchesNothing) {
    WriteSave(2);
    std::ofstream(Data() / "tarnbolt.log") << "the running game's log\n";
    const auto before = Files();
    {
        Engine::DataFolderLock running(Data().string());  // the game already running there
        ASSERT_TRUE(running.Held());
        const Outcome second = Run("");
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_NE(second.output.find("the game is already running on the data folder " + Data().string()),
                  std::string::npos)
            << second.output;
        auto after = Files();
        after.erase("tarnbolt.lock");
        auto expected = before;
        expected.erase("tarnbolt.lock");
        EXPECT_EQ(after, expected);
    }
    const Outcome alone = Run("");
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
}

// A disk that takes no more (a file size limit, with the signal it sends ignored as a full disk
// sends none): the game plays on, and quitting with progress that is not saved fails, naming the file.
TEST_F(ProgramDataFolder, QuittingWithProgressThatCouldNotBeSavedFailsAndNamesTheFile) {
    const Outcome full = Run("trap '' XFSZ; ulimit -f 1;");
    EXPECT_EQ(full.exitCode, 1) << full.output;
    EXPECT_NE(full.output.find("progress could not be saved to " + (Data() / "tarnbolt.bin").string()),
              std::string::npos)
        << full.output;
    EXPECT_FALSE(fs::exists(Data() / "tarnbolt.bin"));
    EXPECT_FALSE(fs::exists(Data() / "tarnbolt.bin.tmp"));

    const Outcome roomy = Run("");
    EXPECT_EQ(roomy.exitCode, 0) << roomy.output;
    EXPECT_TRUE(fs::exists(Data() / "tarnbolt.bin"));
}

// A valid save of 10,000 hangars under a memory limit that a small save runs well within.
TEST_F(ProgramDataFolder, ASaveTooLargeForTheMemoryEndsTheStartWithAMessageAndIsLeftAsItIs) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit here";
#endif
    const std::string limit = "ulimit -v 300000;";  // KiB
    WriteSave(1);
    const Outcome small = Run(limit);
    ASSERT_EQ(small.exitCode, 0) << "the limit leaves room for a small game\n" << small.output;

    fs::remove_all(Data());
    fs::create_directories(Data());
    WriteSave(10'000);
    const std::string save = Files().at("tarnbolt.bin");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        const Outcome large = Run(limit);
        EXPECT_EQ(large.exitCode, 1) << large.output;
        EXPECT_NE(large.output.find("there is not enough memory to load the save file " +
                                    (Data() / "tarnbolt.bin").string() + " (it holds 10000 hangars and 0 tanks)"),
                  std::string::npos)
            << large.output;
        EXPECT_EQ(Files().at("tarnbolt.bin"), save);
        EXPECT_FALSE(fs::exists(Data() / "tarnbolt.bin.unreadable"));
        EXPECT_FALSE(fs::exists(Data() / "tarnbolt.bin.bak"));
    }
}

}  // namespace
