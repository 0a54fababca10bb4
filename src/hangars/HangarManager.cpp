/*
 * Builds the row of hangars, either from the stored records or with a first one for sale, and
 * appends another at each purchase. The manager keeps its own list beside the store's; the records
 * are shared between them, but an appended one reaches the store's list only through LoadData.
 * SetupData belongs before any spawning, because the length of the manager's list sets the next
 * price and build time.
 */
#include "hangars/HangarManager.h"

#include "economy/RunningManagers.h"
#include "hangars/HangarContainer.h"
#include "hangars/HangarInfo.h"
#include "persistence/DataManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "presentation/MoveCamera.h"
#include "presentation/TreeSpawner.h"
#include "tanks/TankManager.h"

namespace Tarnbolt {

void HangarManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("HangarContainerTemplate", HangarContainerTemplate);
    f.Field("HangarSpawnPoint", HangarSpawnPoint);
    f.Field("offsetPosition", offsetPosition);
    f.Field("NextPriceConst", NextPriceConst);
    f.Field("BuildTimer", BuildTimer);
    f.Field("XpLevelHangar", XpLevelHangar);
    f.Field("hangarInfo", hangarInfo);
}

void HangarManager::Awake() {
    G = RunningGameManager();
    TankManager = GetComponent<Tarnbolt::TankManager>();
}

// Takes the list from the store; LoadData goes the other way and writes it back.
void HangarManager::SetupData() { HangarData = DataManager::hangarData; }

void HangarManager::LoadData() { DataManager::hangarData = HangarData; }

void HangarManager::SpawnHangars() {
    // A copy of the list: setting a hangar up must not see records appended meanwhile.
    const std::vector<std::shared_ptr<Tarnbolt::HangarData>> stored = DataManager::hangarData;
    if (stored.empty()) {
        SpawnHangar();
        return;
    }
    Engine::Vector3 acc = HangarSpawnPoint->Position();
    for (const auto& record : stored) {
        Engine::Log::Info("Hangar count ");
        HangarContainer* hangar = CopyHangar();
        if (!hangar) continue;
        hangar->Owner().Translate(acc);
        acc += offsetPosition;
        hangar->Setup(record);
        ExtendRowTo(hangar->Owner());
    }
}

void HangarManager::SpawnHangar() {
    HangarContainer* hangar = CopyHangar();
    if (!hangar) return;
    // The new hangar is already one of the children, so it ends (children − 1) steps along.
    for (int i = 1; i < HangarSpawnPoint->ChildCount(); ++i) hangar->Owner().Translate(offsetPosition);

    auto record = std::make_shared<Tarnbolt::HangarData>();
    record->Reset();  // for sale: not bought, not built, level 0, 100 at tier 0, room for one package

    // Counts the hangars before this one. The first (n = 0) keeps the price from Reset and takes
    // FirstBuildTime; the fourth (n = 3) waits three times BuildTimer longer and is priced from
    // the highest money on record.
    float n = static_cast<float>(HangarData.size());
    if (HangarData.size() > 0) record->SetPrice(NextPriceConst * (n * PriceStepShare), 0);
    record->BuildTime = FirstBuildTime + BuildTimer * n;
    record->RemainingBuildTime = record->BuildTime;
    if (TankManager) record->TankPriceConst = TankManager->SetPriceConst;

    // The record must be complete by now, as Setup puts its price on the buy button.
    hangar->Setup(record);
    HangarData.push_back(record);
    ExtendRowTo(hangar->Owner());
}

HangarContainer* HangarManager::CopyHangar() {
    Engine::GameObject& copy = Engine::Instantiate(HangarContainerTemplate, *HangarSpawnPoint);
    return copy.GetComponent<HangarContainer>();
}

// Called after the hangar has been moved, since the camera's limit is taken from its final
// position.
void HangarManager::ExtendRowTo(const Engine::GameObject& hangar) {
    if (MoveCamera::instance) MoveCamera::instance->SetupLimitX(hangar.Position().x);
    if (Decoration::Tarnbolt::TreeSpawner::Instance) Decoration::Tarnbolt::TreeSpawner::Instance->AddArea();
}

void ManagerField(Engine::FieldVisitor& f, const char* name, Engine::Ref<HangarManager>& value) {
    f.Field(name, value);
}

ENGINE_COMPONENT(HangarManager);

}  // namespace Tarnbolt
