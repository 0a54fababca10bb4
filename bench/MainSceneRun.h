#pragma once
// What the benchmarks of the main scene share: a data folder of their own, the scene loaded and run
// to the end of its loading as a headless run of the program has it, a row bought with a wallet far
// above every price, its tanks bought and firing, and the thread's CPU clock.
#include "combat/TankControl.h"
#include "economy/MoneyManager.h"
#include "engine/clock/ClockControl.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/InputStep.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "persistence/HangarData.h"
#include "persistence/TankData.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "supply/TargetSpawner.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace BenchMainScene {

inline constexpr float kFrame = 1.0f / 60;

/// A temporary data folder for the run, with the clock set and the random numbers seeded, so that a
/// run repeats the one before it (the same shots, hits and kills); removed again at the end of its
/// scope.
class DataFolder {
public:
    explicit DataFolder(benchmark::State& state) {
        ok_ = mkdtemp(path_) != nullptr;
        if (!ok_) {
            state.SkipWithError("no temporary folder");
            return;
        }
        Engine::Application::SetPersistentDataPath(path_);
        Engine::Clock::SetNow(*Engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0));
        Engine::Random::Seed(7);
    }
    ~DataFolder() {
        if (!ok_) return;
        Engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(path_);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    bool Ok() const { return ok_; }
    std::string Path() const { return path_; }

private:
    char path_[32] = "/tmp/tarnbolt-bench-XXXXXX";
    bool ok_ = false;
};

/// Loads the main scene with the input step and no drawing, and runs it until loading has ended.
/// The content returned must live as long as the scene.
inline auto LoadMainScene(Engine::Scene& scene) {
    auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
    scene.SetHooks({.input = [&scene] { Engine::RunInputStep(scene); }, .draw = {}});
    while (!Tarnbolt::GameManager::Instance->IsLoaded()) scene.RunFrame(kFrame);
    return content;
}

/// Buys hangars until the row has `count` of them, with a wallet far above every price (prices
/// follow the highest money, kept low). False, with the benchmark skipped, when a purchase fails.
inline bool BuyRow(Engine::GameObject& row, int count, benchmark::State& state) {
    auto& wallet = *Tarnbolt::MoneyManager::data;
    wallet.Money = 1;
    wallet.MoneyTier = 100;
    wallet.MaxMoney = 1;
    wallet.MaxMoneyTier = 0;
    while (row.ChildCount() < count) {
        const int before = row.ChildCount();
        row.Child(before - 1).GetComponent<Tarnbolt::HangarContainer>()->BuyHangar();
        if (row.ChildCount() == before) {
            state.SkipWithError("a hangar of the row could not be bought");
            return false;
        }
    }
    return true;
}

/// Every hangar of the row but the last (for sale) is built: later hangars take hours to build, so
/// their constructions end at their next second.
inline void BuildRow(Engine::Scene& scene, Engine::GameObject& row) {
    for (int i = 0; i + 1 < row.ChildCount(); ++i)
        row.Child(i).GetComponent<Tarnbolt::HangarContainer>()->HangarData->RemainingBuildTime = 0;
    auto allBuilt = [&] {
        for (int i = 0; i + 1 < row.ChildCount(); ++i)
            if (!row.Child(i).GetComponent<Tarnbolt::HangarContainer>()->HangarData->IsBuilt) return false;
        return true;
    };
    while (!allBuilt()) scene.RunFrame(kFrame);
}

/// How the armed row's tanks fire: by themselves at every reload's end, or boosted (0.2 s reloads).
enum class Firing { Automatic, Boosted };

/// Every built hangar of the row but the last (for sale) gets a bought tank that fires as asked, at
/// targets of an owned type with plenty of stock. False, with the benchmark skipped, when a tank
/// cannot be bought.
inline bool ArmRow(Engine::Scene& scene, Engine::GameObject& row, Firing firing, benchmark::State& state) {
    for (int i = 0; i + 1 < row.ChildCount(); ++i) {
        auto& hangar = *row.Child(i).GetComponent<Tarnbolt::HangarContainer>();
        hangar.PreviewTank();
        hangar.BuyTank();
        if (!hangar.TankControl) {
            state.SkipWithError("a hangar's tank could not be bought");
            return false;
        }
        if (firing == Firing::Automatic) hangar.HangarData->TankData->IsAutoShoot = true;
        auto owned = std::make_shared<Tarnbolt::TargetData>();
        owned->NameTarget = "Straw Dummy";
        hangar.HangarData->targetsData.push_back(owned);
        hangar.HangarData->AmountTargets = 1000000;
    }
    scene.RunFrame(kFrame);  // the tanks' and spawners' first frame
    for (int i = 0; i + 1 < row.ChildCount(); ++i) {
        auto& hangar = *row.Child(i).GetComponent<Tarnbolt::HangarContainer>();
        hangar.targetSpawner->FindItem();
        if (firing == Firing::Boosted) hangar.TankControl->StartBoostTimer();
    }
    return true;
}

/// CPU time of this thread, in seconds: other programs running on the same core do not count.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace BenchMainScene
