// How fast a headless run goes: game seconds per wall second, the figure that says how long a bot's
// balance run of many game hours takes. A fresh game, and rows of 20 and 60 built hangars whose
// bought tanks fire by themselves (automatic fire, unboosted) at targets of an owned type with plenty
// of stock. Frames run as the headless program runs them: the input step, no drawing, 60 a second.
// The wall second is one of CPU time, so that other programs on the same core do not count.
#include "MainSceneRun.h"

#include <benchmark/benchmark.h>

namespace {

using BenchMainScene::kFrame;

/// Game seconds each measurement runs, after a minute of warm-up.
constexpr double kGameSeconds = 600;

void HeadlessGameSecondsPerWallSecond(benchmark::State& state) {
    const int built = static_cast<int>(state.range(0));
    BenchMainScene::DataFolder folder(state);
    if (!folder.Ok()) return;
    Engine::Scene scene;
    auto content = BenchMainScene::LoadMainScene(scene);
    Engine::GameObject& row = *scene.Find("HangarSpawnPoint");
    if (built > 0) {
        if (!BenchMainScene::BuyRow(row, built + 1, state)) return;
        BenchMainScene::BuildRow(scene, row);
        if (!BenchMainScene::ArmRow(scene, row, BenchMainScene::Firing::Automatic, state)) return;
    }
    const int warmUpFrames = 60 * 60;
    for (int i = 0; i < warmUpFrames; ++i) scene.RunFrame(kFrame);
    const long frames = static_cast<long>(kGameSeconds / kFrame);
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double begin = BenchMainScene::ThreadSeconds();
        for (long i = 0; i < frames; ++i) scene.RunFrame(kFrame);
        cpuSeconds += BenchMainScene::ThreadSeconds() - begin;
    }
    state.counters["built hangars"] = built;
    state.counters["objects"] = scene.ObjectCount();
    state.counters["game s per wall s"] = kGameSeconds * static_cast<double>(state.iterations()) / cpuSeconds;
}
BENCHMARK(HeadlessGameSecondsPerWallSecond)->Arg(0)->Arg(20)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
