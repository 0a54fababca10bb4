#include "persistence/DataManager.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"

namespace Tarnbolt {

Engine::Ref<DataSaver> DataManager::dataSaver;
std::shared_ptr<Data> DataManager::data;
std::vector<std::shared_ptr<TankData>> DataManager::tankData;
std::vector<std::shared_ptr<HangarData>> DataManager::hangarData;
std::shared_ptr<TargetDriverData> DataManager::targetDriver;

void DataManager::Init() {
    dataSaver = GetComponent<DataSaver>();
    data = std::make_shared<Data>();
    tankData.clear();
    hangarData.clear();
    targetDriver = std::make_shared<TargetDriverData>();
    LoadData();
    if (!data->isFirstStartComplete) data->Reset();
}

void DataManager::LoadData() {
    std::optional<SavePayload> payload = dataSaver->Load();
    if (!payload) return;
    // DataSaver hands over payloads whose four entries are all there (an entry of the wrong kind
    // comes as a new record or an empty list), so nothing here is left empty.
    data = std::move(payload->data);
    tankData = std::move(payload->tankData);
    hangarData = std::move(payload->hangarData);
    targetDriver = std::move(payload->targetDriver);
}

void DataManager::SaveData() {
    if (!data->isFirstStartComplete) data->isFirstStartComplete = true;
    SavePayload payload{data, tankData, hangarData, targetDriver};
    dataSaver->Save(payload);
}

ENGINE_COMPONENT(DataManager);

}  // namespace Tarnbolt
