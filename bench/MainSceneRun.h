#pragma once
// What the benchmarks of the main scene share: a data folder of their own, the scene loaded and run
// to the end of its loading as a headless run of the program has it, and a row bought with a wallet
// far above every price.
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

namespace BenchMainScene {

inline constexpr float kFrame = 1.0f / 60;

/// A temporary data folder for the run, with the clock set; removed again at the end of its scope.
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

}  // namespace BenchMainScene
