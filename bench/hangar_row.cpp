// The cost of a headless frame (input step, no drawing) of the main scene with a row of hangars, their
// stretches of trees and the clouds: a row bought in the run (its constructions counting down), and a
// row of built hangars restarted from a save, whose "per hangar" figure is the frame's time over the
// number of built hangars.
#include "MainSceneRun.h"
#include "persistence/SaveWriter.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using BenchMainScene::kFrame;

// A row bought in this run: all but the last hangar count their construction down.
void FrameWithHangarRow(benchmark::State& state) {
    const int hangars = static_cast<int>(state.range(0));
    BenchMainScene::DataFolder folder(state);
    if (!folder.Ok()) return;
    {
        Engine::Scene scene;
        auto content = BenchMainScene::LoadMainScene(scene);
        Engine::GameObject& row = *scene.Find("HangarSpawnPoint");
        if (!BenchMainScene::BuyRow(row, hangars, state)) return;
        for (int i = 0; i < 60; ++i) scene.RunFrame(kFrame);

        for (auto _ : state) scene.RunFrame(kFrame);
        state.counters["hangars"] = row.ChildCount();
        state.counters["objects"] = scene.ObjectCount();
        state.counters["waiting routines"] = static_cast<double>(scene.Routines().WaitingCount());
    }
}
BENCHMARK(FrameWithHangarRow)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// As the game writes it after `built` purchases whose constructions have all ended.
Tarnbolt::SavePayload RowOfBuiltHangars(int built) {
    Tarnbolt::SavePayload save;
    save.data = std::make_shared<Tarnbolt::Data>();
    save.data->Reset();
    save.data->isFirstStartComplete = true;
    for (int k = 0; k <= built; ++k) {
        auto hangar = std::make_shared<Tarnbolt::HangarData>();
        hangar->Reset();
        hangar->BuildTime = 5.0f + 30.0f * static_cast<float>(k);
        if (k < built) {
            hangar->IsBought = true;
            hangar->IsBuilt = true;
        } else {
            hangar->RemainingBuildTime = hangar->BuildTime;
        }
        save.hangarData.push_back(hangar);
    }
    save.targetDriver = std::make_shared<Tarnbolt::TargetDriverData>();
    return save;
}

void FrameWithBuiltHangars(benchmark::State& state) {
    const int built = static_cast<int>(state.range(0));
    BenchMainScene::DataFolder folder(state);
    if (!folder.Ok()) return;
    const auto bytes = Tarnbolt::WriteSave(RowOfBuiltHangars(built));
    Engine::Files::WriteFromStart(folder.Path() + "/tarnbolt.bin", bytes);
    {
        Engine::Scene scene;
        auto content = BenchMainScene::LoadMainScene(scene);
        Engine::GameObject& row = *scene.Find("HangarSpawnPoint");
        if (row.ChildCount() != built + 1) {
            state.SkipWithError("the row from the save does not have its hangars");
            return;
        }
        for (int i = 0; i < 60; ++i) scene.RunFrame(kFrame);

        for (auto _ : state) scene.RunFrame(kFrame);
        state.counters["built hangars"] = built;
        state.counters["per hangar"] =
            benchmark::Counter(built, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["objects"] = scene.ObjectCount();
        state.counters["active components"] = scene.ActiveComponentCount();
        state.counters["waiting routines"] = static_cast<double>(scene.Routines().WaitingCount());
    }
}
BENCHMARK(FrameWithBuiltHangars)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
