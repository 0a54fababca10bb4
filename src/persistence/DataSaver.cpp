#include "persistence/DataSaver.h"

#include "persistence/SaveFormatError.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"
#include "platform/Application.h"
#include "platform/ComponentTypes.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>

namespace Tarnbolt {

void DataSaver::DeclareFields(Engine::FieldVisitor& f) { f.Field("fileName", fileName); }

std::string DataSaver::SavePath() const { return Engine::Application::PersistentDataPath() + "/" + fileName + ".bin"; }

void DataSaver::Save(const SavePayload& objects) {
    const std::string path = SavePath();
    const std::vector<std::uint8_t> bytes = WriteSave(objects);
    Engine::Files::ReplaceFileAtomically(path, bytes, Engine::Files::BackupPathOf(path));
}

DataSaver::Attempt DataSaver::Read(const std::string& path) {
    const std::vector<std::uint8_t> bytes = Engine::Files::ReadAll(path);
    try {
        DecodedSave decoded = ReadSave(bytes);
        if (!decoded.Complete()) {
            std::string problem = "its root holds";
            for (std::size_t i = 0; i < decoded.found.size(); ++i)
                problem += (i == 0 ? " " : ", ") + std::to_string(i) + ": " + decoded.found[i];
            // An entry of the wrong kind is replaced by a new record or an empty list, never left empty.
            SavePayload salvage = std::move(decoded.payload);
            if (!salvage.data) salvage.data = std::make_shared<Data>();
            if (!salvage.targetDriver) salvage.targetDriver = std::make_shared<TargetDriverData>();
            const bool anyUsable = std::any_of(decoded.entries.begin(), decoded.entries.end(),
                                               [](EntryState state) { return state == EntryState::Present; });
            return {std::nullopt, problem, anyUsable ? std::optional<SavePayload>(std::move(salvage)) : std::nullopt};
        }
        return {std::move(decoded.payload), {}, std::nullopt};
    } catch (const SaveFormatError& error) {
        return {std::nullopt, error.what(), std::nullopt};
    }
}

std::string DataSaver::KeepAside(const std::string& path) {
    std::string aside = path + ".unreadable";
    for (int n = 2; Engine::Files::Exists(aside); ++n) aside = path + ".unreadable-" + std::to_string(n);
    Engine::Files::MoveFile(path, aside);
    return aside;
}

std::optional<SavePayload> DataSaver::Load() {
    const std::string path = SavePath();
    const std::string backup = Engine::Files::BackupPathOf(path);
    std::string report;
    std::optional<SavePayload> salvage;
    if (Engine::Files::Exists(path)) {
        Attempt main = Read(path);
        if (main.payload) return main.payload;
        salvage = std::move(main.salvage);
        report = "The save file " + path + " could not be read (" + main.problem + "); it is kept as " +
                 KeepAside(path) + "; ";
    }
    if (Engine::Files::Exists(backup)) {
        Attempt previous = Read(backup);
        if (previous.payload) {
            if (!report.empty()) Engine::Log::Warning(report + "the backup " + backup + " was loaded instead.");
            return previous.payload;
        }
        if (report.empty()) report = "The save file " + path + " is missing; ";
        report += "the backup " + backup + " could not be read either (" + previous.problem + "); it is kept as " +
                  KeepAside(backup) + "; ";
    }
    if (salvage) {
        Engine::Log::Warning(report + "its entries of the right kinds are used, the others start new.");
        return salvage;
    }
    if (!report.empty()) Engine::Log::Warning(report + "the game starts as at a first start.");
    return std::nullopt;
}

ENGINE_COMPONENT(DataSaver);

}  // namespace Tarnbolt
