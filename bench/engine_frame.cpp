// The cost of a frame of the engine core: many objects with an every-frame callback and a waiting
// routine, and copying and removing templates every frame.
#include "engine/core/CodeTemplate.h"
#include "engine/core/Scene.h"
#include "platform/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

struct Ticker : Component {
    int updates = 0;
    int wakes = 0;
    void Update() override { ++updates; }
    void Start() override { StartCoroutine(Loop()); }
    Routine Loop() {
        while (true) {
            co_await WaitSeconds(0.5);
            ++wakes;
        }
    }
};

void FrameWithObjects(benchmark::State& state) {
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) CreateObject("ticker " + std::to_string(i)).AddComponent<Ticker>();
    scene.RunFrame(1.0f / 60);
    for (auto _ : state) scene.RunFrame(1.0f / 60);
    state.counters["objects"] = count;
    state.counters["waiting routines"] = scene.Routines().WaitingCount();
}
BENCHMARK(FrameWithObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Short : Component {
    void Update() override {}
};

void CopyAndRemoveTemplates(benchmark::State& state) {
    Scene scene;
    CodeTemplate bullet("Bullet", [](GameObject& root) {
        root.AddComponent<Short>();
        CreateObject("Trail", &root);
    });
    const int perFrame = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) Destroy(Instantiate(&bullet, Vector3{static_cast<float>(i), 0, 0}));
        scene.RunFrame(1.0f / 60);
    }
    state.counters["copies per frame"] = perFrame;
    state.counters["objects left"] = scene.ObjectCount();
}
BENCHMARK(CopyAndRemoveTemplates)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
