#include "engine/runner/Program.h"

#include "engine/clock/ClockControl.h"
#include "engine/clock/CultureControl.h"
#include "engine/core/Scene.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/services/DataFolder.h"
#include "engine/services/LogFile.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <cstdio>
#include <exception>

namespace Engine {
namespace {

bool SetUpServices(const Options& options) {
    if (options.seed) Random::Seed(*options.seed);
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    LogSinks::OpenFileInDataFolder();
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
    Application::SetTargetFrameRate(options.fps);
    return true;
}

}  // namespace

int RunProgram(const Options& options) {
    try {
        if (!SetUpServices(options)) return 1;
        Scene scene;
        HeadlessRun run;
        run.seconds = options.seconds;
        run.framesPerSecond = options.fps;
        double lastTime = 0;
        run.beforeFrame = [&](double time) {
            if (Clock::IsSet()) Clock::Advance(time - lastTime);
            lastTime = time;
        };
        long frames = RunHeadless(scene, run);
        Log::Info("Ran " + std::to_string(frames) + " frames headless");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnbolt: %s\n", error.what());
        return 1;
    }
}

}  // namespace Engine
