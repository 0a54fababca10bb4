// The cost of a headless frame (input step, no drawing) of the main scene with a row of 100 hangars: 99 of them
// counting their construction down, the last one for sale, with their stretches of trees and the clouds.
#include "economy/MoneyManager.h"
#include "engine/clock/ClockControl.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/InputStep.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "platform/Application.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;

void FrameWithHangarRow(benchmark::State& state) {
    const int hangars = static_cast<int>(state.range(0));
    char folder[] = "/tmp/tarnbolt-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Engine::Application::SetPersistentDataPath(folder);
    Engine::Clock::SetNow(*Engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0));
    {
        Engine::Scene scene;
        auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
        // As a headless run of the program has it: the input step, no drawing.
        scene.SetHooks({.input = [&scene] { Engine::RunInputStep(scene); }, .draw = {}});
        while (!Tarnbolt::GameManager::Instance->IsLoaded()) scene.RunFrame(kFrame);
        Engine::GameObject& row = *scene.Find("HangarSpawnPoint");
        // A wallet far above every price of the row (prices follow the highest money, kept low).
        auto& wallet = *Tarnbolt::MoneyManager::data;
        wallet.Money = 1;
        wallet.MoneyTier = 100;
        wallet.MaxMoney = 1;
        wallet.MaxMoneyTier = 0;
        while (row.ChildCount() < hangars) {
            const int before = row.ChildCount();
            row.Child(before - 1).GetComponent<Tarnbolt::HangarContainer>()->BuyHangar();
            if (row.ChildCount() == before) {
                state.SkipWithError("a hangar of the row could not be bought");
                return;
            }
        }
        for (int i = 0; i < 60; ++i) scene.RunFrame(kFrame);

        for (auto _ : state) scene.RunFrame(kFrame);
        state.counters["hangars"] = row.ChildCount();
        state.counters["objects"] = scene.ObjectCount();
        state.counters["waiting routines"] = static_cast<double>(scene.Routines().WaitingCount());
    }
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameWithHangarRow)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
