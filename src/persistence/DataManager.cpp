#include "persistence/DataManager.h"

#include "hangars/HangarManager.h"
#include "persistence/ContentValueLimits.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "tanks/TankManager.h"

#include <exception>

namespace Tarnbolt {

Engine::Ref<DataSaver> DataManager::dataSaver;
std::shared_ptr<Data> DataManager::data;
std::vector<std::shared_ptr<TankData>> DataManager::tankData;
std::vector<std::shared_ptr<HangarData>> DataManager::hangarData;
std::shared_ptr<TargetDriverData> DataManager::targetDriver;

void DataManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankManager", TankManager);
    f.Field("HangarManager", HangarManager);
}

void DataManager::Init() {
    dataSaver = GetComponent<DataSaver>();
    data = std::make_shared<Data>();
    tankData.clear();
    hangarData.clear();
    targetDriver = std::make_shared<TargetDriverData>();
    if (dataSaver) dataSaver->valueLimits = ContentValueLimits();
    LoadData();
    if (!data->isFirstStartComplete) data->Reset();
}

void DataManager::LoadData() {
    std::optional<SavePayload> payload;
    try {
        payload = dataSaver->Load();
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("The save could not be loaded (") + error.what() +
                             "); the game starts as at a first start.");
        return;
    }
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
