// The game program from outside: headless runs with a script and a report, as CI and support use it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "persistence/SaveReader.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode;
    std::string output;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tarnbolt-program-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, and a save left in a folder of the same name would change the
        // starting state.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    /// Runs the program on the folder; `environment` goes before it (env's arguments).
    Outcome Start(const std::string& arguments, const std::string& environment = "") {
        std::string log = (folder / "output.txt").string();
        std::string command = "env " + environment + " " + std::string(TARNBOLT_BINARY_DIR) +
                              "/bin/tarnbolt --data-dir " + folder.string() + " " + arguments + " >" + log + " 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return {WEXITSTATUS(status), text.str()};
    }

    nlohmann::json Report(const fs::path& path) {
        std::ifstream in(path);
        // Throws when the file is absent or is not JSON, so tests assert the exit code before they
        // read a report.
        return nlohmann::json::parse(in);
    }

    static std::string LabelText(const nlohmann::json& report, const std::string& path) {
        for (auto& object : report["objects"])
            if (object["path"] == path)
                for (auto& component : object["components"])
                    if (component["type"] == "Label") return component["fields"]["Text"];
        // Carries the path, so a failed comparison tells which object had no label.
        return "<no label at " + path + ">";
    }

    static bool IsActive(const nlohmann::json& report, const std::string& path) {
        for (auto& object : report["objects"])
            if (object["path"] == path) return object["active"];
        // An unknown path also counts as inactive: expecting true proves that the object exists,
        // expecting false does not.
        return false;
    }

    fs::path folder;
};

TEST_F(Program, AScriptedTapBuysTheFirstHangarAndTheReportAndSaveShowIt) {
    std::ofstream(folder / "buy.txt") << "# buy the first hangar once loading is over\n"
                                         "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n";
    Outcome run = Start("--headless --seconds 4 --now 2026-12-22T10:00:00 --script " + (folder / "buy.txt").string() +
                        " --report " + (folder / "report.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto report = Report(folder / "report.json");
    EXPECT_EQ(LabelText(report, "Canvas/Wallet/Caption"), "900 ");  // 1 at tier 1 less 100
    EXPECT_FALSE(IsActive(report, "Canvas/LoadingPanel"));
    // The end of the run paused the game, which saved it.
    EXPECT_TRUE(fs::exists(folder / "tarnbolt.bin"));
}

// Nothing is bought, so the caption follows from the starting 1 K alone. Both taps, 0.2 s apart,
// have to count: a single one would give 1025.
TEST_F(Program, TappingTheWalletEarnsMoneyByHand) {
    std::ofstream(folder / "taps.txt") << "3 tap Canvas/Wallet\n3.2 tap Canvas/Wallet\n";
    Outcome run = Start("--headless --seconds 4 --script " + (folder / "taps.txt").string() + " --report " +
                        (folder / "report.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LabelText(Report(folder / "report.json"), "Canvas/Wallet/Caption"), "1.05 K");  // 1000 + 2 × 25
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The developer log is for developers: a player's terminal shows its warnings only, the log file
// every line, and --verbose shows every line on the terminal too.
TEST_F(Program, TheTerminalShowsTheLogsWarningsOnlyUnlessVerbose) {
    Outcome quiet = Start("--headless --seconds 1");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    const std::string log = ReadWholeFile(folder / "tarnbolt.log");
    EXPECT_NE(log.find("Target Driver Setup Data\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Ran 61 frames headless\n"), std::string::npos) << log;

    Outcome verbose = Start("--headless --seconds 1 --verbose");
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("Target Driver Setup Data\n"), std::string::npos) << verbose.output;
    EXPECT_NE(verbose.output.find("Ran 61 frames headless\n"), std::string::npos) << verbose.output;
}

// The window's libraries print their own failures while SDL tries its drivers (the Wayland client
// "XDG_RUNTIME_DIR is invalid"): the player reads one line saying why no window opened, and the
// log keeps the rest.
TEST_F(Program, WithoutADisplayTheTerminalShowsOneLineSayingSo) {
    for (const char* display : {"-u DISPLAY", "DISPLAY=:97"}) {
        SCOPED_TRACE(display);
        // No session bus: SDL would start one, and libdbus keeps its memory to the end (the leak
        // checker of the sanitizer build would report it).
        Outcome run = Start("", std::string("-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ") + display +
                                    " DBUS_SESSION_BUS_ADDRESS=disabled:");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output.rfind("The window cannot open: no display (", 0), 0u) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        const std::string log = ReadWholeFile(folder / "tarnbolt.log");
        EXPECT_NE(log.find("Warning: The window cannot open: no display ("), std::string::npos) << log;
    }
}

/// The red, green and blue of a pixel of a PNG file; -1s when it cannot be read.
std::array<int, 3> PixelOf(const fs::path& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return {-1, -1, -1};
    // Brings any PNG pixel format to 32 bits with a fixed channel order, which the cast and the
    // shifts below rely on. The result is a new surface, so the loaded one can be freed at once.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The pitch is the row length in bytes and may include padding, so the row offset is added to
    // a byte pointer before the cast to pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    // Copied out before the surface that holds it is freed.
    const Uint32 pixel = row[x];
    SDL_FreeSurface(surface);
    // For example, 0xFF204060 gives 32, 64 and 96; the top byte, alpha, is dropped.
    return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff)};
}

TEST_F(Program, ASimulatedSafeAreaShowsTheNotchInTheHeadlessScreenshot) {
    struct Case {
        const char* area;
        bool black;
    };
    for (Case c : {Case{"phone", true}, Case{"60,0", true}, Case{"none", false}}) {
        SCOPED_TRACE(c.area);
        const fs::path shot = folder / "shot.png";
        Outcome run =
            Start(std::string("--headless --seconds 1 --safe-area ") + c.area + " --screenshot " + shot.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The corner of the top band, beside the wallet.
        const std::array<int, 3> corner = PixelOf(shot, 8, 30);
        ASSERT_GE(corner[0], 0) << "the screenshot is readable";
        EXPECT_EQ(corner == (std::array<int, 3>{0, 0, 0}), c.black);
    }
    Outcome bad = Start("--headless --safe-area notch");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--safe-area is phone, none or TOP,BOTTOM"), std::string::npos) << bad.output;
}

TEST_F(Program, ABadScriptLineStopsTheStartWithItsLineNumber) {
    // The first line is valid, so the 2 expected in the message shows that the program counts
    // lines and does not just name the first.
    std::ofstream(folder / "bad.txt") << "1 tap 100 200\n2 wiggle\n";
    Outcome run = Start("--headless --seconds 1 --script " + (folder / "bad.txt").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("bad.txt:2:"), std::string::npos) << run.output;
}

TEST_F(Program, TheDemoSceneRunsAndBadOptionsAreRefused) {
    // The pause is lifted half a second before the run ends, so the report is taken from a resumed
    // scene.
    std::ofstream(folder / "demo.txt") << "0.5 drag 100 600 400 600 0.5\n1 pause\n1.5 resume\n";
    Outcome demo = Start("--headless --scene demo --seconds 2 --script " + (folder / "demo.txt").string() +
                         " --report " + (folder / "demo.json").string());
    ASSERT_EQ(demo.exitCode, 0) << demo.output;
    EXPECT_TRUE(IsActive(Report(folder / "demo.json"), "Crate"));

    Outcome bad = Start("--seconds later");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--seconds needs a number of seconds"), std::string::npos) << bad.output;

    Outcome missing = Start("--headless --scene nowhere --seconds 1");
    EXPECT_EQ(missing.exitCode, 1);
    // The message has to repeat the name asked for, so that a mistyped scene can be recognised
    // from the output.
    EXPECT_NE(missing.output.find("nowhere"), std::string::npos) << missing.output;
}

/// Whether the text of the file at `path` contains `text`; false when there is no file.
bool FileHolds(const fs::path& path, const std::string& text) {
    std::ifstream in(path);
    std::stringstream whole;
    whole << in.rdbuf();
    return whole.str().find(text) != std::string::npos;
}

TEST_F(Program, SigtermAndSigintEndAHeadlessRunWithTheSaveAndExitZero) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string program = std::string(TARNBOLT_BINARY_DIR) + "/bin/tarnbolt";
        const std::string output = (folder / "output.txt").string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::freopen(output.c_str(), "w", stdout);
            std::freopen(output.c_str(), "a", stderr);
            // A run of more than a week of game time: only the signal ends it within the test.
            ::execl(program.c_str(), program.c_str(), "--headless", "--seconds", "1000000", "--data-dir",
                    folder.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        // The managers hold the stored records once the truck's record is set up (loading step 1).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!FileHolds(folder / "tarnbolt.log", "Target Driver Setup Data") &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(FileHolds(folder / "tarnbolt.log", "Target Driver Setup Data"));
        EXPECT_FALSE(fs::exists(folder / "tarnbolt.bin")) << "nothing is saved before the signal";
        ::kill(child, signal);

        int status = 0;
        pid_t ended = 0;
        const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < waitUntil)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the run did not end after the signal";
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        ASSERT_TRUE(fs::exists(folder / "tarnbolt.bin"));
        const Tarnbolt::DecodedSave saved =
            Tarnbolt::ReadSave(Engine::Files::ReadAll((folder / "tarnbolt.bin").string()));
        ASSERT_TRUE(saved.Complete());
        EXPECT_TRUE(saved.payload.data->isFirstStartComplete);
        EXPECT_EQ(saved.payload.hangarData.size(), 1u) << "the first start's hangar for sale";
    }
}

}  // namespace
