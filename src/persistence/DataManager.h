#pragma once
// The save store: the game's four save records in class-level fields that every component reads,
// loaded from the save file at start and written back by the game manager's save.

#include "persistence/Data.h"
#include "persistence/DataSaver.h"
#include "persistence/HangarData.h"
#include "persistence/TankData.h"
#include "persistence/TargetDriverData.h"
#include "platform/Component.h"
#include "platform/Object.h"

#include <memory>
#include <vector>

namespace Tarnbolt {

class TankManager;
class HangarManager;

class DataManager : public Engine::Component {
public:
    // Empty until Init; from then on they always hold the four current records.
    static Engine::Ref<DataSaver> dataSaver;
    static std::shared_ptr<Data> data;
    static std::vector<std::shared_ptr<TankData>> tankData;
    static std::vector<std::shared_ptr<HangarData>> hangarData;
    static std::shared_ptr<TargetDriverData> targetDriver;

    /// Editor-set; nothing reads them.
    Engine::Ref<Tarnbolt::TankManager> TankManager;
    Engine::Ref<Tarnbolt::HangarManager> HangarManager;

    void DeclareFields(Engine::FieldVisitor& f) override;

    /// Takes the DataSaver of this object, creates new records, replaces them by the save file's,
    /// and gives a game without a save its first-start values (1 at tier 1, date stamped now).
    void Init();
    /// Replaces the records by those of the save file (or its backup), if there is one. A failure
    /// is logged and leaves the records as they were.
    void LoadData();
    /// Marks the first start as complete and writes the four records to the save file.
    void SaveData();
};

}  // namespace Tarnbolt
