#include "engine/runner/Program.h"

#include "engine/ads/AdsControl.h"
#include "engine/audio/AudioSystem.h"
#include "engine/clock/ClockControl.h"
#include "engine/clock/CultureControl.h"
#include "engine/content/Content.h"
#include "engine/content/SceneReport.h"
#include "engine/core/LogSinks.h"
#include "engine/core/Scene.h"
#include "engine/headless/InputScript.h"
#include "engine/runner/GameRestart.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/sdl/WindowRunner.h"
#include "engine/services/DataFolder.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/LogFile.h"
#include "engine/ui/InputStep.h"
#include "engine/ui/ScreenControl.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ui/Canvas.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
namespace {

// Headless runs have a screen of exactly the canvas design resolution, in pixels.
constexpr int kDesignWidth = static_cast<int>(DesignResolution.x);
constexpr int kDesignHeight = static_cast<int>(DesignResolution.y);

/// The content folder beside the program's bin/ folder (build/release/content).
std::string DefaultContentDir() {
    // The link names the running program on Linux, so the result does not depend on the working
    // directory: /x/release/bin/tarnbolt, two parents up, gives /x/release/content. If the link
    // cannot be read or that folder is not there, the relative "content" is used.
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto beside = program.parent_path().parent_path() / "content";
        if (std::filesystem::is_directory(beside)) return beside.string();
    }
    return "content";
}

// Takes the data folder for this game before anything in it is touched; a second game on the
// same folder stops here, with the folder as it was.
bool TakeDataFolder(const Options& options, std::optional<DataFolderLock>& lock) {
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    const std::string folder = Application::PersistentDataPath();
    try {
        lock.emplace(folder);
    } catch (const Files::FileError& error) {
        // A folder the game cannot write to cannot be raced on either; saving will say what fails.
        Log::Warning("The data folder " + folder + " is not locked for this game: " + error.what());
        lock.reset();
    }
    if (lock && !lock->Held()) {
        std::fprintf(stderr,
                     "tarnbolt: the game is already running on the data folder %s (another game holds %s); "
                     "this one stops and leaves the folder as it is\n",
                     folder.c_str(), lock->Path().c_str());
        return false;
    }
    LogSinks::OpenFileInDataFolder();
    return true;
}

bool SetUpServices(const Options& options) {
    LogSinks::SetTerminalShowsEverything(options.verbose);
    if (options.seed) Random::Seed(*options.seed);
    if (!options.culture.empty() && !Culture::SetCurrent(options.culture)) {
        std::fprintf(stderr, "tarnbolt: unknown culture '%s'\n", options.culture.c_str());
        return false;
    }
    if (!options.now.empty()) {
        auto reading = Clock::ParseLocalIso(options.now);
        if (!reading) {
            std::fprintf(stderr, "tarnbolt: --now needs a local time like 2026-12-22T10:00:00, not '%s'\n",
                         options.now.c_str());
            return false;
        }
        Clock::SetNow(*reading);
    } else if (options.headless) {
        // Headless runs go at the CPU's pace: the clock follows game time from the real time at start.
        Clock::SetNow(Clock::Now());
    }
    Ads::SetSupported(options.ads == "on");
    SetSafeAreaInsets(options.safeArea);
    Application::SetTargetFrameRate(options.fps);
    return true;
}

/// The runners' way to carry out Application::RequestRestart for this program's game.
std::function<void(std::string)> RestartFor(Scene& scene, const Content::LoadedContent& content,
                                            const Options& options) {
    return [&scene, &content, settings = RestartSettings{.seed = options.seed}](std::string savePath) {
        RestartGame(scene, content, settings, std::move(savePath));
    };
}

int RunHeadlessGame(Scene& scene, const Content::LoadedContent& content, const Options& options,
                    const HeadlessPlayer& player) {
    AudioSystem::UseSilentOutput();
    Ads::SetUnattended(true);
    SetScreenSize(kDesignWidth, kDesignHeight);
    std::optional<InputScript> script;
    if (!options.scriptPath.empty()) script = InputScript::Load(options.scriptPath);
    scene.SetHooks({.input = [&scene] { RunInputStep(scene); }, .draw = {}});

    HeadlessRun run;
    run.seconds = options.seconds;
    run.framesPerSecond = options.fps;
    run.restart = RestartFor(scene, content, options);
    double lastTime = 0;
    run.beforeFrame = [&](double time) {
        if (Clock::IsSet()) Clock::Advance(time - lastTime);
        lastTime = time;
        if (script) {
            for (ApplicationEvent event : script->Feed(scene, time))
                scene.SendApplicationPause(event == ApplicationEvent::Pause);
        }
        if (player) player(scene, time);
    };
    long frames = RunHeadless(scene, run);
    Log::Info("Ran " + std::to_string(frames) + " frames headless");

    if (!options.screenshotPath.empty() && !WriteScreenshot(scene, options.screenshotPath, kDesignWidth, kDesignHeight))
        return 1;
    if (!options.reportPath.empty()) WriteSceneReport(scene, options.reportPath);
    return 0;
}

int RunWindowedGame(Scene& scene, const Content::LoadedContent& content, const Options& options) {
    WindowOptions window;
    std::string renderer = options.renderer;
    if (renderer.empty()) {
        const char* fromEnvironment = std::getenv("TARNBOLT_RENDERER");
        renderer = fromEnvironment && *fromEnvironment ? fromEnvironment : "auto";
    }
    const auto choice = ParseRendererChoice(renderer);
    if (!choice) {
        std::fprintf(stderr, "tarnbolt: TARNBOLT_RENDERER is auto, gpu or software, not '%s'\n", renderer.c_str());
        return 1;
    }
    window.renderer = *choice;
    window.framesPerSecond = options.fps;
    window.screenshotPath = options.screenshotPath;
    window.restart = RestartFor(scene, content, options);
    // A clock set with --now moves with real time from there, minimized or not, as a device's does.
    window.beforeEvents = [last = std::chrono::steady_clock::now()](long) mutable {
        auto now = std::chrono::steady_clock::now();
        if (Clock::IsSet()) Clock::Advance(std::chrono::duration<double>(now - last).count());
        last = now;
    };
    return RunWindow(scene, window);
}

}  // namespace

int RunProgram(const Options& options, const HeadlessPlayer& player) {
    try {
        std::optional<DataFolderLock> lock;
        if (!TakeDataFolder(options, lock)) return 1;
        if (!SetUpServices(options)) return 1;
        Application::SetUnsavedProgress("");
        std::string contentDir = options.contentDir.empty() ? DefaultContentDir() : options.contentDir;
        // On the heap: in the browser the frames run after this call has unwound its stack, and the
        // scene and its content stay for the page's life.
        auto ownedScene = std::make_unique<Scene>();
        Scene& scene = *ownedScene;
        auto content = std::make_unique<Content::LoadedContent>(
            Content::LoadScene(scene, contentDir, Content::SceneFileFor(contentDir, options.scene)));
        int result = options.headless ? RunHeadlessGame(scene, *content, options, player)
                                      : RunWindowedGame(scene, *content, options);
        // The last pause has saved, or tried to: progress that is not in the file is a failure of the run.
        if (const std::string unsaved = Application::UnsavedProgress(); !unsaved.empty()) {
            Log::Warning("The game ends with progress that is not saved: " + unsaved);
            std::fprintf(stderr, "tarnbolt: %s\n", unsaved.c_str());
            if (result == 0) result = 1;
        }
        LogSinks::CloseFile();
        return result;
    } catch (const std::bad_alloc&) {
        std::fputs("tarnbolt: the game ran out of memory; what was played since the last save is not saved\n", stderr);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnbolt: %s\n", error.what());
        return 1;
    }
}

}  // namespace Engine
