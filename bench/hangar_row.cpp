// The cost of a headless frame (input step, no drawing) of the main scene with a row of hangars, their
// stretches of trees and the clouds: a row bought in the run (its constructions counting down), and a
// row of built hangars restarted from a save, whose "per hangar" figure is the frame's time over the
// number of built hangars.
#include "economy/MoneyManager.h"
#include "engine/clock/ClockControl.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/InputStep.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "persistence/SaveWriter.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;

// A row bought in this run: all but the last hangar count their construction down.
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
    char folder[] = "/tmp/tarnbolt-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Engine::Application::SetPersistentDataPath(folder);
    Engine::Clock::SetNow(*Engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0));
    const auto bytes = Tarnbolt::WriteSave(RowOfBuiltHangars(built));
    Engine::Files::WriteFromStart(std::string(folder) + "/tarnbolt.bin", bytes);
    {
        Engine::Scene scene;
        auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
        // As a headless run of the program has it: the input step, no drawing.
        scene.SetHooks({.input = [&scene] { Engine::RunInputStep(scene); }, .draw = {}});
        while (!Tarnbolt::GameManager::Instance->IsLoaded()) scene.RunFrame(kFrame);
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
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameWithBuiltHangars)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
