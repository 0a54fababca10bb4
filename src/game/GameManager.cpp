/*
 * Runs the game's loading and decides when it is saved. Start launches LoadingTimer, a coroutine
 * that sets up the managers in steps with a wait between them and counts finished steps in
 * stepsDone_. That count holds back Update and OnApplicationPause until there is something to
 * save. A purchase only marks a save as due; Update carries it out through Save, at a limited
 * rate, while a pause saves at once.
 */
#include "game/GameManager.h"

#include "ads/ADManager.h"
#include "economy/MoneyManager.h"
#include "economy/OfflineCounter.h"
#include "economy/Purchases.h"
#include "game/LoadingMemoryGuard.h"
#include "hangars/HangarManager.h"
#include "persistence/DataManager.h"
#include "platform/Application.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/PerGame.h"
#include "platform/Time.h"
#include "presentation/CloudSpawner.h"
#include "presentation/MoveCamera.h"
#include "presentation/SettingManager.h"
#include "presentation/TreeSpawner.h"
#include "supply/TargetManager.h"
#include "tanks/TankManager.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace Tarnbolt {
namespace {

// One call of a loading step. A failure is logged and loading goes on with what the call left:
// a routine that threw would leave the loading panel up for ever. Running out of memory is not
// gone on from (LoadingMemoryGuard).
template <class Call>
void LoadingCall(int step, const char* what, Call&& call) {
    try {
        call();
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise log it and let
        // loading go on.
        LoadingMemoryGuard::Exit();
    } catch (const std::exception& error) {
        Engine::Log::Warning("Loading step " + std::to_string(step) + ": " + what + " failed (" + error.what() +
                             "); loading goes on.");
    }
}

// Without the save records nothing can be played: the program ends with the message, and a
// status that says it failed.
[[noreturn]] void CannotStart(const std::string& message) {
    Engine::Log::Warning("The game cannot start: " + message);
    std::fprintf(stderr, "tarnbolt: the game cannot start: %s\n", message.c_str());
    // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
    // written out first.
    std::fflush(nullptr);
    std::_Exit(1);
}

// The file the save store reads, for messages; empty when there is no store or no data folder
// (the store reports that itself).
std::string SavePathOf(const Tarnbolt::DataManager* store) {
    const DataSaver* saver = store ? store->GetComponent<DataSaver>() : nullptr;
    // The path only serves messages, so failing to find it must not stop loading or hide the
    // message itself.
    try {
        return saver ? saver->SavePath() : std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}

}  // namespace

Engine::PerGame<Engine::Ref<GameManager>> GameManager::Instance;

void GameManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankManager", TankManager);
    f.Field("HangarManager", HangarManager);
    f.Field("TargetManager", TargetManager);
    f.Field("DataManager", DataManager);
    f.Field("MoneyManager", MoneyManager);
    f.Field("OfflineCounter", OfflineCounter);
    f.Field("ADManager", ADManager);
    f.Field("SettingManager", SettingManager);
    f.Field("CloudSpawner", CloudSpawner);
    f.Field("TreeSpawner", TreeSpawner);
    f.Field("LoadingPanel", LoadingPanel);
    f.Field("LoadingAnim", LoadingAnim);
    f.Field("DelayLoading", DelayLoading);
}

void GameManager::Awake() {
    // SaveAfterPurchase is static and reaches the game through this, so it is set before the
    // handler is registered.
    Instance = this;
    Purchases::SetHandler(&GameManager::SaveAfterPurchase);
    Engine::Application::SetTargetFrameRate(60);
}

void GameManager::Start() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    StartCoroutine(LoadingTimer());
}

// Each step raises stepsDone_ before its wait, so whatever runs during the wait already sees that
// step as finished. Later steps rely on earlier ones: the managers' SetupData comes a step before
// the hangars and the truck are made.
Engine::Routine GameManager::LoadingTimer() {
    // As a local of the coroutine it lives through all the waits, until loading ends.
    LoadingMemoryGuard memory(SavePathOf(DataManager.Get()));
    if (ADManager) LoadingCall(0, "the advertising adapter", [&] { ADManager->Init(); });
    if (DataManager) {
        LoadingCall(0, "the save store", [&] { DataManager->Init(); });
        // LoadingCall swallows a failed Init, so the outcome is judged by the records themselves.
        if (!Tarnbolt::DataManager::data || !Tarnbolt::DataManager::targetDriver) {
            CannotStart("the save store holds no records");
        }
        // Checked before any manager is set up from the records; exactly MaxHangars still passes.
        // The program ends without a save, so the file is not overwritten.
        if (const std::size_t hangars = Tarnbolt::DataManager::hangarData.size(); hangars > MaxHangars) {
            CannotStart("the save file " + SavePathOf(DataManager.Get()) + " holds " + std::to_string(hangars) +
                        " hangars, more than the " + std::to_string(MaxHangars) +
                        " a game can hold; the file is left as it is.");
        }
        // The counts are known only now that the store has been read.
        memory.SetHolds(Tarnbolt::DataManager::hangarData.size(), Tarnbolt::DataManager::tankData.size());
    }
    if (MoneyManager) LoadingCall(0, "the wallet", [&] { MoneyManager->Init(); });
    if (OfflineCounter) LoadingCall(0, "the offline counter", [&] { OfflineCounter->Init(); });
    // From here on, coming back from a pause runs the offline counter again.
    stepsDone_ = 1;
    co_await Engine::WaitSeconds(DelayLoading);

    if (HangarManager) LoadingCall(1, "the hangar manager", [&] { HangarManager->SetupData(); });
    if (TankManager) LoadingCall(1, "the tank manager", [&] { TankManager->SetupData(); });
    if (TargetManager) LoadingCall(1, "the target manager", [&] { TargetManager->SetupData(); });
    // From here on saving is allowed: the three managers whose LoadData Save calls have been
    // through SetupData.
    stepsDone_ = 2;
    co_await Engine::WaitSeconds(DelayLoading);

    if (HangarManager) LoadingCall(2, "the hangar row", [&] { HangarManager->SpawnHangars(); });
    if (TargetManager) LoadingCall(2, "the truck", [&] { TargetManager->SetupTargetDiver(); });
    if (SettingManager) LoadingCall(2, "the settings panel", [&] { SettingManager->Init(); });
    stepsDone_ = 3;
    co_await Engine::WaitSeconds(DelayLoading);

    if (CloudSpawner) LoadingCall(3, "the clouds", [&] { CloudSpawner->Init(); });
    if (TreeSpawner) LoadingCall(3, "the trees", [&] { TreeSpawner->Init(); });
    stepsDone_ = 4;
    co_await Engine::WaitSeconds(DelayLoading);

    // Left until everything is set up, just before the loading panel goes.
    LoadingCall(4, "camera control", [] { MoveCamera::SetActiveCamera(true); });
    if (LoadingPanel) LoadingPanel->SetActive(false);
    stepsDone_ = 5;
}

// Uses DataManager::data without a check, so the records must exist; the callers here wait for
// stepsDone_ to reach 2. The managers' LoadData calls come before SaveData, so that anything they
// put into the records is in the file.
void GameManager::Save() {
    // Counted before the file is written: a save that fails is not retried at every frame.
    lastSaveTime_ = Engine::Time::TimeSinceStart();
    // Any save covers the purchases made before it, including one on a pause, so Update need not
    // save for them again.
    purchaseSaveDue_ = false;
    Tarnbolt::DataManager::data->SetDateNow();
    if (HangarManager) HangarManager->LoadData();
    if (TankManager) TankManager->LoadData();
    if (TargetManager) TargetManager->LoadData();
    if (DataManager) DataManager->SaveData();
}

// Only sets a mark, so several purchases close together share one save, and one made during
// loading waits until saving is possible.
void GameManager::SaveAfterPurchase() {
    if (Instance) Instance->purchaseSaveDue_ = true;
}

void GameManager::Update() {
    if (!purchaseSaveDue_ || stepsDone_ < 2) return;
    // The time is empty until the first save, so a first purchase is saved without delay. Later
    // ones wait out the interval with the mark still set.
    if (lastSaveTime_ && Engine::Time::TimeSinceStart() - *lastSaveTime_ < SecondsBetweenPurchaseSaves) return;
    Save();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (stepsDone_ < 2) {
            Engine::Log::Info("Not saved: loading has not set up the stored records yet");
            return;
        }
        // Not held to the interval between purchase saves: the game may not get another chance
        // once it is paused.
        Save();
    } else if (stepsDone_ >= 1 && OfflineCounter) {
        // Needs only step 1, where the counter had its first Init; saving needs step 2.
        OfflineCounter->Init();
    }
}

ENGINE_COMPONENT(GameManager);

}  // namespace Tarnbolt
