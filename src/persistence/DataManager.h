#pragma once
// The save store: the game's four save records in class-level fields that every component reads,
// loaded from the save file at start and written back by the game manager's save.

#include "persistence/Data.h"
#include "persistence/DataSaver.h"
#include "persistence/HangarData.h"
#include "persistence/PlayStatistics.h"
#include "persistence/SideStore.h"
#include "persistence/TankData.h"
#include "persistence/TargetDriverData.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/Object.h"
#include "platform/PerGame.h"

#include <memory>
#include <string>
#include <vector>

namespace Tarnbolt {

class TankManager;
class HangarManager;

/// FieldVisitor::Field for a reference to a manager that stands above the save store: the cast to
/// the manager's class is made with the manager (tanks/TankManager.cpp, hangars/HangarManager.cpp).
void ManagerField(Engine::FieldVisitor& f, const char* name, Engine::Ref<TankManager>& value);
void ManagerField(Engine::FieldVisitor& f, const char* name, Engine::Ref<HangarManager>& value);

class DataManager : public Engine::Component {
public:
    // Empty until Init; from then on they always hold the four current records.
    static Engine::PerGame<Engine::Ref<DataSaver>> dataSaver;
    static Engine::PerGame<std::shared_ptr<Data>> data;
    static Engine::PerGame<std::vector<std::shared_ptr<TankData>>> tankData;
    static Engine::PerGame<std::vector<std::shared_ptr<HangarData>>> hangarData;
    static Engine::PerGame<std::shared_ptr<TargetDriverData>> targetDriver;
    /// Why the last save failed, in a few words for the player ("No space left on device"); empty
    /// when the last save succeeded, or before the first.
    static Engine::PerGame<std::string> saveProblem;
    /// Raised after every save, written or failed (saveProblem tells which).
    static Engine::PerGame<Engine::Notification> SaveResult;
    /// What the game keeps beside the save file (SideStore.h): read by Init after the save, written
    /// by SaveData after it. It keeps the money notation (economy/MoneyManager.h) and the statistics;
    /// the fields that newer builds wrote are kept too.
    static Engine::PerGame<SideStore> side;
    /// The player's own numbers (PlayStatistics.h), counted where they happen: read from the side
    /// file by Init, put back into it before each side file is written.
    static Engine::PerGame<PlayStatistics> statistics;

    /// Editor-set; nothing reads them.
    Engine::Ref<Tarnbolt::TankManager> TankManager;
    Engine::Ref<Tarnbolt::HangarManager> HangarManager;

    void DeclareFields(Engine::FieldVisitor& f) override;

    /// Takes the DataSaver of this object, creates new records, replaces them by the save file's,
    /// and gives a game without a save its first-start values (1 at tier 1, date stamped now).
    void Init();
    /// Replaces the records by those of the save file (or its backup), if there is one. A failure
    /// is logged and leaves the records as they were; running out of memory (std::bad_alloc) is
    /// passed on, as it says nothing about the file.
    void LoadData();
    /// Marks the first start as complete and writes the four records to the save file. Returns
    /// whether the file was written. A save that fails (the file store's failure, a payload past the
    /// format's caps, no memory) is not passed on: it is logged as a warning, saveProblem says why,
    /// the program is told that progress is unsaved (Engine::Application::SetUnsavedProgress, naming
    /// the file) until a later save succeeds, and SaveResult is raised either way. The side file is
    /// written after a save file that was written; its failure is a warning and changes nothing else.
    bool SaveData();

private:
    void LoadSide();
    void LoadStatistics();
    void SaveSide();
};

}  // namespace Tarnbolt
