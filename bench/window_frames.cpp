// The main scene in a real window for a while: CPU time per frame, resident memory, and how evenly
// the frames come. Needs a display (under Xvfb: xvfb-run -a build/release/bin/bench_window_frames).
//
//   bench_window_frames [SECONDS [HANGARS]]
//       SECONDS default 20; the first second is left out of the figures. HANGARS (default 0: a fresh
//       game): a row of that many built hangars, each with a bought tank firing boosted at targets of
//       an owned type, made headless before the window opens.
//
// The renderer is the window's own choice, or TARNBOLT_RENDERER's (auto, gpu, software), as in the game.

#include "combat/TankControl.h"
#include "economy/MoneyManager.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/sdl/WindowRunner.h"
#include "engine/services/DataFolder.h"
#include "engine/visuals/DrawnObjects.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "persistence/HangarData.h"
#include "supply/TargetSpawner.h"
#include "tanks/TankManager.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kilobytes = 0;
    while (status >> name) {
        if (name == key + ":") {
            status >> kilobytes;
            return kilobytes / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

constexpr float kFrame = 1.0f / 60;

Tarnbolt::HangarContainer& HangarAt(Engine::GameObject& row, int index) {
    return *row.Child(index).GetComponent<Tarnbolt::HangarContainer>();
}

/// Runs the scene headless to the end of its loading and makes the row: `built` built hangars (and
/// the one for sale after them), each with a tank firing boosted. False when a purchase fails.
bool ArmRow(Engine::Scene& scene, int built) {
    while (!Tarnbolt::GameManager::Instance->IsLoaded()) scene.RunFrame(kFrame);
    if (built == 0) return true;
    Engine::GameObject& row = *scene.Find("HangarSpawnPoint");
    auto& wallet = *Tarnbolt::MoneyManager::data;
    wallet.Money = 1;
    wallet.MoneyTier = 100;
    wallet.MaxMoney = 1;
    wallet.MaxMoneyTier = 0;
    while (row.ChildCount() < built + 1) {
        const int before = row.ChildCount();
        HangarAt(row, before - 1).BuyHangar();
        if (row.ChildCount() == before) return false;
    }
    for (int i = 0; i < built; ++i) HangarAt(row, i).HangarData->RemainingBuildTime = 0;
    for (int frames = 0; frames < 120; ++frames) scene.RunFrame(kFrame);  // the constructions end
    Tarnbolt::GameManager::Instance->TankManager->BoostTime = 1e9f;
    for (int i = 0; i < built; ++i) {
        auto& hangar = HangarAt(row, i);
        if (!hangar.HangarData->IsBuilt) return false;
        hangar.PreviewTank();
        hangar.BuyTank();
        if (!hangar.TankControl) return false;
        auto owned = std::make_shared<Tarnbolt::TargetData>();
        owned->NameTarget = "Straw Dummy";
        hangar.HangarData->targetsData.push_back(owned);
        hangar.HangarData->AmountTargets = 1000000;
    }
    scene.RunFrame(kFrame);  // the tanks' and spawners' first frame
    for (int i = 0; i < built; ++i) {
        HangarAt(row, i).targetSpawner->FindItem();
        HangarAt(row, i).TankControl->StartBoostTimer();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    const int hangars = argc > 2 ? std::atoi(argv[2]) : 0;
    const auto data = std::filesystem::temp_directory_path() / ("bench_window_frames_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    Engine::Application::SetPersistentDataPath(data.string());

    Engine::Scene scene;
    auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
    if (hangars > 0 && !ArmRow(scene, hangars)) {
        std::fprintf(stderr, "bench_window_frames: the row of %d hangars could not be made\n", hangars);
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> starts;
    double cpuAtFirst = 0;
    long firstFrame = -1;
    Engine::WindowOptions options;
    options.seconds = seconds;
    if (const char* renderer = std::getenv("TARNBOLT_RENDERER")) {
        const auto choice = Engine::ParseRendererChoice(renderer);
        if (!choice) {
            std::fprintf(stderr, "bench_window_frames: TARNBOLT_RENDERER is auto, gpu or software\n");
            return 1;
        }
        options.renderer = *choice;
    }
    // What the last frame's drawing looked at: the objects with shapes and the roots of world
    // canvases that the scene's index gave for the view.
    long shapeObjectsLookedAt = 0, worldRootsLookedAt = 0, filingsAtFirst = 0;
    Engine::DrawnObjects& drawn = scene.Drawn();
    options.beforeEvents = [&](long frames) {
        if (frames < 60) return;  // the first second: loading, fonts, caches
        if (firstFrame < 0) {
            firstFrame = frames;
            cpuAtFirst = CpuSeconds();
            filingsAtFirst = drawn.FilingsSoFar();
        } else {
            shapeObjectsLookedAt += drawn.ShapeObjectsLookedAt();
            worldRootsLookedAt += drawn.WorldRootsLookedAt();
        }
        starts.push_back(Clock::now());
    };
    const int result = Engine::RunWindow(scene, options);
    const double cpu = CpuSeconds() - cpuAtFirst;
    std::filesystem::remove_all(data);
    if (result != 0 || starts.size() < 2) {
        std::fprintf(stderr, "bench_window_frames: the window did not run\n");
        return 1;
    }

    std::vector<double> intervals;
    for (std::size_t i = 1; i < starts.size(); ++i)
        intervals.push_back(std::chrono::duration<double, std::milli>(starts[i] - starts[i - 1]).count());
    const double frames = static_cast<double>(intervals.size());
    std::printf("built hangars        %d (scene objects %d)\n", hangars, scene.ObjectCount());
    std::printf("frames measured      %.0f\n", frames);
    std::printf("CPU per frame        %.2f ms\n", cpu * 1000 / frames);
    std::printf("resident memory      %.1f MB (peak %.1f MB)\n", StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"));
    std::printf("drawing looked at    %.0f of %d objects with shapes, %.0f of %d world roots a frame\n",
                static_cast<double>(shapeObjectsLookedAt) / frames, drawn.FiledShapeObjects(),
                static_cast<double>(worldRootsLookedAt) / frames, drawn.FiledWorldRoots());
    std::printf("filed again          %.0f objects a frame (moved, or what draws on them changed)\n",
                static_cast<double>(drawn.FilingsSoFar() - filingsAtFirst) / frames);
    std::printf("frame interval       p50 %.2f ms, p95 %.2f ms, max %.2f ms\n", Percentile(intervals, 0.5),
                Percentile(intervals, 0.95), *std::max_element(intervals.begin(), intervals.end()));
    return 0;
}
