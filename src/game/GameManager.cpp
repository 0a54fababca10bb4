/*
 * Runs the loading sequence as a coroutine and guards saving with the progress it has made. Start
 * launches LoadingTimer, which raises stepsDone_ after each group of manager calls;
 * OnApplicationPause reads that counter to decide whether Save or the offline check may run yet.
 * The order of the groups matters, because later ones work on records and lists that earlier ones
 * put in place.
 */
#include "game/GameManager.h"

#include "ads/ADManager.h"
#include "economy/MoneyManager.h"
#include "economy/OfflineCounter.h"
#include "hangars/HangarManager.h"
#include "persistence/DataManager.h"
#include "platform/Application.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "presentation/CloudSpawner.h"
#include "presentation/MoveCamera.h"
#include "presentation/SettingManager.h"
#include "presentation/TreeSpawner.h"
#include "supply/TargetManager.h"
#include "tanks/TankManager.h"

namespace Tarnbolt {

Engine::Ref<GameManager> GameManager::Instance;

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
    Instance = this;
    Engine::Application::SetTargetFrameRate(60);
}

void GameManager::Start() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    StartCoroutine(LoadingTimer());
}

// The counter goes up before each wait, not after it, so a pause or resume that falls within the
// delay already sees the finished step.
Engine::Routine GameManager::LoadingTimer() {
    if (ADManager) ADManager->Init();
    if (DataManager) DataManager->Init();
    if (MoneyManager) MoneyManager->Init();
    if (OfflineCounter) OfflineCounter->Init();
    stepsDone_ = 1;
    co_await Engine::WaitSeconds(DelayLoading);

    // Must follow the DataManager's Init above, which provides the records these calls take over.
    if (HangarManager) HangarManager->SetupData();
    if (TankManager) TankManager->SetupData();
    if (TargetManager) TargetManager->SetupData();
    stepsDone_ = 2;
    co_await Engine::WaitSeconds(DelayLoading);

    if (HangarManager) HangarManager->SpawnHangars();
    if (TargetManager) TargetManager->SetupTargetDiver();
    if (SettingManager) SettingManager->Init();
    stepsDone_ = 3;
    co_await Engine::WaitSeconds(DelayLoading);

    if (CloudSpawner) CloudSpawner->Init();
    if (TreeSpawner) TreeSpawner->Init();
    stepsDone_ = 4;
    co_await Engine::WaitSeconds(DelayLoading);

    MoveCamera::SetActiveCamera(true);
    if (LoadingPanel) LoadingPanel->SetActive(false);
    stepsDone_ = 5;
}

// Needs DataManager::data to exist, as it is used unchecked. The date and the managers' lists go
// in first because SaveData, which writes the file, has to come last; anything put in after it
// would miss this save.
void GameManager::Save() {
    Tarnbolt::DataManager::data->SetDateNow();
    if (HangarManager) HangarManager->LoadData();
    if (TankManager) TankManager->LoadData();
    if (TargetManager) TargetManager->LoadData();
    if (DataManager) DataManager->SaveData();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        // The counter holds finished steps, so 2 means step 1 has run. A pause during the first
        // delay finds 1 and writes nothing.
        if (stepsDone_ < 2) {
            Engine::Log::Info("Not saved: loading has not set up the stored records yet");
            return;
        }
        Save();
    } else if (stepsDone_ >= 1 && OfflineCounter) {
        OfflineCounter->Init();
    }
}

ENGINE_COMPONENT(GameManager);

}  // namespace Tarnbolt
