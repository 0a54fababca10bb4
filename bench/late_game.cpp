// The cost of a headless frame (input step, no drawing) of the main scene late in a game: 10, 100 and
// 1,000 built hangars, each with a bought tank firing boosted (0.2 s reloads) at targets of an owned
// type with plenty of stock, so that bullets fly, hits pay, targets die and are replaced all the time.
// Each of the 600 timed frames is timed on its own: the median and the worst frame beside the mean
// show the frames where the row's hits land together. Frames are timed in CPU time of the thread.
#include "MainSceneRun.h"
#include "combat/TankControl.h"
#include "engine/physics/PhysicsWorld.h"
#include "persistence/HangarData.h"
#include "supply/TargetSpawner.h"
#include "tanks/PreviewTank.h"
#include "tanks/TankManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using BenchMainScene::kFrame;

void LateGameFrame(benchmark::State& state) {
    const int built = static_cast<int>(state.range(0));
    BenchMainScene::DataFolder folder(state);
    if (!folder.Ok()) return;
    {
        Engine::Scene scene;
        auto content = BenchMainScene::LoadMainScene(scene);
        Engine::GameObject& row = *scene.Find("HangarSpawnPoint");
        if (!BenchMainScene::BuyRow(row, built + 1, state)) return;
        BenchMainScene::BuildRow(scene, row);
        Tarnbolt::GameManager::Instance->TankManager->BoostTime = 1e9f;
        if (!BenchMainScene::ArmRow(scene, row, BenchMainScene::Firing::Boosted, state)) return;
        auto destroyed = [&] {
            int count = 0;
            for (int i = 0; i + 1 < row.ChildCount(); ++i)
                count += row.Child(i).GetComponent<Tarnbolt::HangarContainer>()->HangarData->AmountDestroyedTargets;
            return count;
        };
        // Every gun and spawner in its cycle; the kills of these seconds show that the fire goes on.
        const int warmUpFrames = 5 * 60;
        for (int i = 0; i < warmUpFrames; ++i) scene.RunFrame(kFrame);
        const int killed = destroyed();

        std::vector<double> frameMs;
        frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
        for (auto _ : state) {
            const double begin = BenchMainScene::ThreadSeconds();
            scene.RunFrame(kFrame);
            frameMs.push_back((BenchMainScene::ThreadSeconds() - begin) * 1000);
        }
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["median ms"] = frameMs[frameMs.size() / 2];
        state.counters["worst ms"] = frameMs.back();
        state.counters["hangars"] = built;
        state.counters["objects"] = scene.ObjectCount();
        state.counters["bodies"] = scene.Physics().BodyCount();
        state.counters["updating components"] = scene.UpdatingComponentCount();
        state.counters["top-level objects"] = scene.Root().ChildCount();
        state.counters["waiting routines"] = static_cast<double>(scene.Routines().WaitingCount());
        // Targets destroyed per second of game time across the row during the warm-up.
        state.counters["kills/s"] = killed / (warmUpFrames * kFrame);
    }
}
BENCHMARK(LateGameFrame)->Arg(10)->Arg(100)->Arg(1000)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
