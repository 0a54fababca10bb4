#include "app/bots/BotRun.h"

#include "economy/MoneyManager.h"
#include "economy/MoneySuffixes.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "persistence/DataManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "tanks/TankManager.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Bots {
namespace {

/// How long the shoot boost of this game's tanks lasts (0 before the game has its tank manager).
double ShootBoostSeconds() {
    const auto& game = Tarnbolt::GameManager::Instance;
    const auto* manager = game ? game->TankManager.Get() : nullptr;
    return manager ? manager->BoostTime : 0;
}

std::vector<std::string> SuffixesOf(Engine::Scene& scene) {
    if (Engine::GameObject* object = scene.Find("MoneyManager"))
        if (auto* money = object->GetComponent<Tarnbolt::MoneyManager>(); money && !money->Suffixes.empty())
            return money->Suffixes;
    return Tarnbolt::DefaultMoneySuffixes();
}

/// The process's resident memory in KiB (0 where /proc cannot tell).
long ResidentKib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// What the program's own allocations hold now and what the allocator has taken from the system for
/// them, in KiB: resident memory can grow by what the allocator keeps while the first stands still.
struct HeapKib {
    long inUse = 0;
    long taken = 0;
};
HeapKib Heap() {
#ifdef __EMSCRIPTEN__
    const struct mallinfo info = mallinfo();  // the web's allocator has only the int-sized reading
#else
    const struct mallinfo2 info = mallinfo2();
#endif
    return {static_cast<long>((info.uordblks + info.hblkhd) / 1024),
            static_cast<long>((info.arena + info.hblkhd) / 1024)};
}

long FileBytes(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long>(size);
}

long SaveBytes() {
    if (!Tarnbolt::DataManager::dataSaver) return -1;
    return FileBytes(Tarnbolt::DataManager::dataSaver->SavePath());
}

}  // namespace

double PlayedSecondsFor(double clockSeconds, const BotSettings& bot) {
    if (bot.playSeconds <= 0) return clockSeconds;
    const double cycle = bot.playSeconds + bot.awaySeconds;
    double cycles = std::floor(clockSeconds / cycle);
    double rest = clockSeconds - cycles * cycle;
    if (cycles > 0 && rest == 0) {  // ends with a whole time away: that leave must happen too
        cycles -= 1;
        rest = cycle;
    }
    // A run that ends while the bot is away plays on a moment after its last leave, so that it leaves.
    return cycles * bot.playSeconds + (rest > bot.playSeconds ? bot.playSeconds + 1 : rest);
}

BotRun::BotRun(BotRunSettings settings) : settings_(std::move(settings)) {
    if (!settings_.csvPath.empty()) log_.emplace(settings_.csvPath);
    if (settings_.reportEvery > 0)
        std::printf("%-8s %12s %12s %12s %12s %10s %10s %10s %12s\n", "day", "clock_s", "resident_kib", "heap_kib",
                    "heap_held_kib", "objects", "routines", "save_bytes", "log_bytes");
}

void BotRun::BeforeFrame(Engine::Scene& scene, double frameTime) {
    frameTime_ = frameTime;
    if (!player_) {
        BotSettings bot = settings_.bot;
        if (bot.watchesAds) bot.shootBoostSeconds = ShootBoostSeconds();
        player_ = std::make_unique<BotPlayer>(scene, std::move(bot), SuffixesOf(scene));
        player_->onPurchase = [this, &scene](const Purchase& purchase) {
            if (log_) log_->Bought(scene, frameTime_ + player_->AwaySeconds(), frameTime_, purchase);
        };
        player_->onAdvertisement = [this, &scene](const Advertisement& advertisement) {
            if (log_) log_->Watched(scene, frameTime_ + player_->AwaySeconds(), frameTime_, advertisement);
        };
        player_->onReturn = [this, &scene](double) {
            if (log_) log_->Sample(scene, frameTime_ + player_->AwaySeconds(), frameTime_, "return");
        };
        nextReport_ = settings_.reportEvery;
    }
    player_->BeforeFrame(frameTime);
    const double clock = frameTime + player_->AwaySeconds();
    if (log_ && frameTime >= nextSample_) {
        log_->Sample(scene, clock, frameTime);
        nextSample_ += settings_.sampleEvery;
    }
    while (settings_.reportEvery > 0 && clock >= nextReport_) {
        Report(scene, clock, std::to_string(std::lround(nextReport_ / settings_.reportEvery)));
        nextReport_ += settings_.reportEvery;
    }
    if (settings_.reportEvery > 0 && frameTime >= settings_.playedSeconds - 1e-9) Report(scene, clock, "end");
}

void BotRun::Report(Engine::Scene& scene, double clockSeconds, const std::string& label) {
    const HeapKib heap = Heap();
    std::printf("%-8s %12.0f %12ld %12ld %12ld %10d %10d %10ld %12ld\n", label.c_str(), clockSeconds, ResidentKib(),
                heap.inUse, heap.taken, scene.ObjectCount(), scene.Routines().WaitingCount(), SaveBytes(),
                FileBytes(Engine::Application::PersistentDataPath() + "/tarnbolt.log"));
    std::fflush(stdout);
}

}  // namespace Bots
