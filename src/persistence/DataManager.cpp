/*
 * Loads the game's records into class-level fields and writes them back, with a side file for what
 * the save does not hold. Init creates new records first and lets the save's replace them, so an
 * absent or failed load still leaves a full set. Saving turns a failure into a message and a
 * return value. Running out of memory is passed on while loading but reported while saving.
 */
#include "persistence/DataManager.h"

#include "persistence/ContentValueLimits.h"
#include "persistence/SaveWriter.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PerGame.h"

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace Tarnbolt {

Engine::PerGame<Engine::Ref<DataSaver>> DataManager::dataSaver;
Engine::PerGame<std::shared_ptr<Data>> DataManager::data;
Engine::PerGame<std::vector<std::shared_ptr<TankData>>> DataManager::tankData;
Engine::PerGame<std::vector<std::shared_ptr<HangarData>>> DataManager::hangarData;
Engine::PerGame<std::shared_ptr<TargetDriverData>> DataManager::targetDriver;
Engine::PerGame<std::string> DataManager::saveProblem;
Engine::PerGame<Engine::Notification> DataManager::SaveResult;
Engine::PerGame<SideStore> DataManager::side;
Engine::PerGame<PlayStatistics> DataManager::statistics;

void DataManager::DeclareFields(Engine::FieldVisitor& f) {
    ManagerField(f, "TankManager", TankManager);
    ManagerField(f, "HangarManager", HangarManager);
}

void DataManager::Init() {
    dataSaver = GetComponent<DataSaver>();
    data = std::make_shared<Data>();
    tankData.clear();
    hangarData.clear();
    targetDriver = std::make_shared<TargetDriverData>();
    if (dataSaver) {
        // Load checks the file's numbers against these limits, so they must be set before LoadData
        // runs.
        dataSaver->valueLimits = ContentValueLimits();
        // An empty source is still a request, for a fresh start; only an absent one leaves the
        // files alone. StartFrom rearranges the files on disk, so it has to run before LoadData
        // reads them.
        if (std::optional<std::string> source = Engine::Application::TakeRestartSave()) dataSaver->StartFrom(*source);
    }
    LoadData();
    // The flag is false in a new record and set by SaveData, so a loaded save keeps its money
    // while a first start gets 1 at tier 1.
    if (!data->isFirstStartComplete) data->Reset();
    LoadSide();
}

void DataManager::LoadSide() {
    side = SideStore();
    try {
        if (dataSaver) side.Load(dataSaver->SidePath());
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so it needs its own handler ahead of the general
        // one, or lack of memory would pass for a bad file.
        throw;
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("The side file could not be loaded (") + error.what() +
                             "); the game goes on with its defaults for what it keeps there.");
    }
    LoadStatistics();
}

void DataManager::LoadStatistics() {
    std::vector<std::string> problems;
    statistics = PlayStatistics::Read(side.Fields(), Engine::Clock::Now(), problems);
    if (problems.empty()) return;
    std::string named;
    for (const std::string& problem : problems) named += (named.empty() ? "" : "; ") + problem;
    Engine::Log::Warning("The side file's statistics could not all be read (" + named +
                         "); those start again from 0, the first start's date from now, and the rest are kept.");
}

void DataManager::SaveSide() {
    std::string path = dataSaver->fileName + ".side.json";
    try {
        path = dataSaver->SidePath();
        // The counters live apart from the side store while the game runs and have to be put into
        // its fields before Save writes them.
        statistics.Write(side.Fields());
        side.Save(path);
    } catch (const std::bad_alloc&) {
        Engine::Log::Warning("The side file " + path + " could not be written: there is not enough memory.");
    } catch (const std::exception& error) {
        Engine::Log::Warning("The side file " + path + " could not be written (" + error.what() + ").");
    }
}

void DataManager::LoadData() {
    std::optional<SavePayload> payload;
    try {
        payload = dataSaver->Load();
    } catch (const std::bad_alloc&) {
        throw;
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

bool DataManager::SaveData() {
    // Set before the payload is built so that the file carries it; a save stored without it would
    // have its money reset by the next Init.
    if (!data->isFirstStartComplete) data->isFirstStartComplete = true;
    SavePayload payload{data, tankData, hangarData, targetDriver};
    std::string path = dataSaver->fileName + ".bin";  // where it goes, until the data folder is known
    // Doubles as the outcome: each handler below fills it, and empty after the try means the file
    // was written.
    std::string detail;
    try {
        path = dataSaver->SavePath();
        dataSaver->Save(payload);
    } catch (const Engine::Files::FileError& error) {
        saveProblem = error.Reason().message();
        detail = error.what();
    } catch (const std::bad_alloc&) {
        saveProblem = "not enough memory";
        detail = "there is not enough memory to write it";
    } catch (const SaveTooLargeError& error) {
        saveProblem = "the progress is larger than a save file may hold";
        detail = error.what();
    } catch (const std::exception& error) {
        saveProblem = error.what();
        detail = error.what();
    }
    if (detail.empty()) {
        saveProblem.clear();
        Engine::Application::SetUnsavedProgress("");
        // Reached only once the save file is written; SaveSide handles its own file errors, so the
        // result stays true.
        SaveSide();
    } else {
        // A system message can be empty, while an empty saveProblem means success to its readers.
        if (saveProblem.empty()) saveProblem = "the file could not be written";
        const std::string message = "progress could not be saved to " + path + " (" + detail + ")";
        Engine::Log::Warning("The save failed: " + message);
        Engine::Application::SetUnsavedProgress(message);
    }
    SaveResult.Raise();
    return detail.empty();
}

ENGINE_COMPONENT(DataManager);

}  // namespace Tarnbolt
