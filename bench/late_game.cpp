// The cost of a headless frame (input step, no drawing) of the main scene late in a game: 10, 100 and
// 1,000 built hangars, each with a bought tank firing boosted (0.2 s reloads) at targets of an owned
// type with plenty of stock, so that bullets fly, hits pay, targets die and are replaced all the time.
#include "combat/TankControl.h"
#include "combat/TargetSpawner.h"
#include "economy/MoneyManager.h"
#include "engine/clock/ClockControl.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/InputStep.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "persistence/HangarData.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "tanks/PreviewTank.h"
#include "tanks/TankManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;

/// Every hangar of the row but the last (for sale) is built and holds a boosted tank.
bool ArmRow(Engine::Scene& scene, Engine::GameObject& row, benchmark::State& state) {
    for (int i = 0; i + 1 < row.ChildCount(); ++i) {
        auto& hangar = *row.Child(i).GetComponent<Tarnbolt::HangarContainer>();
        hangar.PreviewTank();
        hangar.BuyTank();
        if (!hangar.TankControl) {
            state.SkipWithError("a hangar's tank could not be bought");
            return false;
        }
        auto owned = std::make_shared<Tarnbolt::TargetData>();
        owned->NameTarget = "Straw Dummy";
        hangar.HangarData->targetsData.push_back(owned);
        hangar.HangarData->AmountTargets = 1000000;
    }
    scene.RunFrame(kFrame);  // the tanks' and spawners' first frame
    for (int i = 0; i + 1 < row.ChildCount(); ++i) {
        auto& hangar = *row.Child(i).GetComponent<Tarnbolt::HangarContainer>();
        hangar.targetSpawner->FindItem();
        hangar.TankControl->StartBoostTimer();
    }
    return true;
}

void LateGameFrame(benchmark::State& state) {
    const int built = static_cast<int>(state.range(0));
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
        scene.SetHooks({.input = [&scene] { Engine::RunInputStep(scene); }, .draw = {}});
        while (!Tarnbolt::GameManager::Instance->IsLoaded()) scene.RunFrame(kFrame);
        Engine::GameObject& row = *scene.Find("HangarSpawnPoint");
        // A wallet far above every price (prices follow the highest money, kept low).
        auto& wallet = *Tarnbolt::MoneyManager::data;
        wallet.Money = 1;
        wallet.MoneyTier = 100;
        wallet.MaxMoney = 1;
        wallet.MaxMoneyTier = 0;
        while (row.ChildCount() < built + 1) {
            const int before = row.ChildCount();
            row.Child(before - 1).GetComponent<Tarnbolt::HangarContainer>()->BuyHangar();
            if (row.ChildCount() == before) {
                state.SkipWithError("a hangar of the row could not be bought");
                return;
            }
        }
        // Later hangars take hours to build; the constructions end at their next second.
        for (int i = 0; i + 1 < row.ChildCount(); ++i)
            row.Child(i).GetComponent<Tarnbolt::HangarContainer>()->HangarData->RemainingBuildTime = 0;
        auto allBuilt = [&] {
            for (int i = 0; i + 1 < row.ChildCount(); ++i)
                if (!row.Child(i).GetComponent<Tarnbolt::HangarContainer>()->HangarData->IsBuilt) return false;
            return true;
        };
        while (!allBuilt()) scene.RunFrame(kFrame);
        Tarnbolt::GameManager::Instance->TankManager->BoostTime = 1e9f;
        if (!ArmRow(scene, row, state)) return;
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

        for (auto _ : state) scene.RunFrame(kFrame);
        state.counters["hangars"] = built;
        state.counters["objects"] = scene.ObjectCount();
        state.counters["bodies"] = scene.Physics().BodyCount();
        state.counters["waiting routines"] = static_cast<double>(scene.Routines().WaitingCount());
        // Targets destroyed per second of game time across the row during the warm-up.
        state.counters["kills/s"] = killed / (warmUpFrames * kFrame);
    }
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(LateGameFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
