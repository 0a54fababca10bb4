#include "game/GameManager.h"

#include "economy/MoneyManager.h"
#include "persistence/DataManager.h"
#include "platform/Application.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "tanks/TankManager.h"

namespace Tarnbolt {

Engine::Ref<GameManager> GameManager::Instance;

void GameManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankManager", TankManager);
    f.Field("DataManager", DataManager);
    f.Field("MoneyManager", MoneyManager);
    f.Field("LoadingPanel", LoadingPanel);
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

Engine::Routine GameManager::LoadingTimer() {
    if (DataManager) DataManager->Init();
    if (MoneyManager) MoneyManager->Init();
    stepsDone_ = 1;
    co_await Engine::WaitSeconds(DelayLoading);

    stepsDone_ = 2;
    co_await Engine::WaitSeconds(DelayLoading);

    stepsDone_ = 3;
    co_await Engine::WaitSeconds(DelayLoading);

    stepsDone_ = 4;
    co_await Engine::WaitSeconds(DelayLoading);

    if (LoadingPanel) LoadingPanel->SetActive(false);
    stepsDone_ = 5;
}

void GameManager::Save() {
    Tarnbolt::DataManager::data->SetDateNow();
    if (DataManager) DataManager->SaveData();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (stepsDone_ < 2) {
            Engine::Log::Info("Not saved: loading has not set up the stored records yet");
            return;
        }
        Save();
    }
}

ENGINE_COMPONENT(GameManager);

}  // namespace Tarnbolt
