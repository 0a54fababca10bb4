// The cost of a frame of the engine core: many objects with an every-frame callback and a waiting
// routine, beside two floors for the same work (plain loops over as many heap objects, with and
// without the Update call left in), and copying and removing templates every frame. At the end the run prints each
// frame's time over its floor.
#include "engine/core/CodeTemplate.h"
#include "engine/core/Scene.h"
#include "platform/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace Engine;

constexpr float kFrame = 1.0f / 60;
constexpr double kWakeInterval = 0.5;  // every 30th frame every routine wakes

struct Ticker : Component {
    int updates = 0;
    int wakes = 0;
    void Update() override { ++updates; }
    void Start() override { StartCoroutine(Loop()); }
    Routine Loop() {
        while (true) {
            co_await WaitSeconds(kWakeInterval);
            ++wakes;
        }
    }
};

void FrameWithObjects(benchmark::State& state) {
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) CreateObject("ticker " + std::to_string(i)).AddComponent<Ticker>();
    scene.RunFrame(kFrame);
    for (auto _ : state) scene.RunFrame(kFrame);
    state.counters["objects"] = count;
    state.counters["waiting routines"] = scene.Routines().WaitingCount();
}

// The floor: the same work without an engine. One heap object per ticker with a virtual Update,
// walked twice a frame: once for Update, once to see whether its wait is due. Here the compiler sees
// every class made from PlainObject and turns the virtual call into an inlined increment.
struct PlainObject {
    virtual ~PlainObject() = default;
    virtual void Update() = 0;
    double due = kWakeInterval;
    int wakes = 0;
};
struct PlainTicker final : PlainObject {
    int updates = 0;
    void Update() override { ++updates; }
};

// The same floor keeping the call an engine cannot avoid: Update is not inlined, and a second class
// among the objects keeps the call virtual. A base of its own leaves the first floor as it is.
struct CalledObject {
    virtual ~CalledObject() = default;
    virtual void Update() = 0;
    double due = kWakeInterval;
    int wakes = 0;
};
struct CalledTicker final : CalledObject {
    int updates = 0;
    [[gnu::noinline]] void Update() override { ++updates; }
};
struct CalledOther final : CalledObject {
    int other = 0;
    [[gnu::noinline]] void Update() override { other += 2; }
};

template <class Base, class Ticker, class Last>
void RunPlainLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Base>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<Ticker>());
    if constexpr (!std::is_same_v<Last, void>) objects.back() = std::make_unique<Last>();
    double time = 0;
    for (auto _ : state) {
        time += kFrame;
        for (auto& object : objects) object->Update();
        for (auto& object : objects) {
            if (object->due <= time) {
                object->due += kWakeInterval;
                ++object->wakes;
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = count;
}

void PlainLoopFloor(benchmark::State& state) { RunPlainLoop<PlainObject, PlainTicker, void>(state); }
void PlainLoopWithCallsFloor(benchmark::State& state) { RunPlainLoop<CalledObject, CalledTicker, CalledOther>(state); }

BENCHMARK(PlainLoopWithCallsFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoopFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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
        scene.RunFrame(kFrame);
    }
    state.counters["copies per frame"] = perFrame;
    state.counters["objects left"] = scene.ObjectCount();
}
BENCHMARK(CopyAndRemoveTemplates)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Prints as usual, and keeps each frame's time so that the end of the run can set it beside its floor.
// With repetitions the medians are compared, else the single runs.
class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                Kept& kept = times_[run.run_name.str()];
                if (median || !kept.fromMedian) kept = {run.GetAdjustedRealTime(), median};
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, kept] : times_) {
            const std::string prefix = "FrameWithObjects/";
            if (name.rfind(prefix, 0) != 0) continue;
            const std::string size = name.substr(prefix.size());
            for (const char* floorName : {"PlainLoopFloor", "PlainLoopWithCallsFloor"}) {
                auto floor = times_.find(std::string(floorName) + "/" + size);
                if (floor == times_.end() || floor->second.time <= 0) continue;
                std::printf("FrameWithObjects/%s: %.1f us a frame, %s %.1f us, %.2fx the floor\n", size.c_str(),
                            kept.time, floorName, floor->second.time, kept.time / floor->second.time);
            }
        }
        std::fflush(stdout);
    }

private:
    struct Kept {
        double time = 0;  // in the benchmark's unit (microseconds)
        bool fromMedian = false;
    };
    std::map<std::string, Kept> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
