// The game program itself in a window (SDL's offscreen driver), on the real clock: SIGTERM, as a
// system shutting down sends it, makes it save and end normally, and --screenshot writes the window's
// last frame.
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitForText(const fs::path& file, const std::string& text, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadFile(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(ProgramWindow, SigtermSavesTheGameAndWritesTheLastFrame) {
    const fs::path program = fs::path(TARNBOLT_BINARY_DIR) / "bin" / "tarnbolt";
    ASSERT_TRUE(fs::exists(program)) << program << " is built with the tests";
    const fs::path data = fs::temp_directory_path() / ("tarnbolt-program-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path shot = data / "last.png";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software renderer: the same pixels on every machine, and no graphics driver loaded.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);  // see ChooseDrivers
        const std::string dataArgument = data.string(), shotArgument = shot.string();
        execl(program.c_str(), "tarnbolt", "--data-dir", dataArgument.c_str(), "--screenshot", shotArgument.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const fs::path log = data / "tarnbolt.log";
    const bool windowOpened = WaitForText(log, "Window ", std::chrono::seconds(60));
    // The managers hold the stored records for saving once the truck's record is set up (loading
    // step 1, after the first of the loading sequence's waits).
    const bool recordsHeld = windowOpened && WaitForText(log, "Target Driver Setup Data", std::chrono::seconds(60));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);

    ASSERT_TRUE(windowOpened) << ReadFile(log);
    ASSERT_TRUE(recordsHeld) << ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(data / "tarnbolt.bin")) << "saved on the way out\n" << ReadFile(log);
    WindowTest::Png png(shot.string());
    ASSERT_TRUE(png.Loaded());
    EXPECT_GT(png.Width(), 100);
    EXPECT_GT(png.Height(), png.Width()) << "a portrait window";
    fs::remove_all(data);
}

}  // namespace
