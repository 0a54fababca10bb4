/*
 * Turns payloads into save files and back, choosing between the save file, its backup and salvaged
 * entries. Read makes one attempt at one file and reports file errors in an Attempt instead of
 * throwing them; Load ranks the attempts on the file and its backup and gathers what happened into
 * a log warning. StartFrom swaps the files on disk, so it must run before Load, and valueLimits
 * must be set by then too.
 */
#include "persistence/DataSaver.h"

#include "persistence/SaveReadLimits.h"
#include "persistence/SaveSalvage.h"
#include "persistence/SaveTransfer.h"
#include "persistence/SaveWriter.h"
#include "persistence/SideStore.h"
#include "platform/Application.h"
#include "platform/ComponentTypes.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <filesystem>
#include <system_error>

namespace Tarnbolt {
namespace {

// Puts "; " between lines only: "a" and "b" give "a; b", and an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "; ") + line;
    return joined;
}

}  // namespace

void DataSaver::DeclareFields(Engine::FieldVisitor& f) { f.Field("fileName", fileName); }

std::string DataSaver::SavePath() const { return Engine::Application::PersistentDataPath() + "/" + fileName + ".bin"; }

std::string DataSaver::SidePath() const {
    return Engine::Application::PersistentDataPath() + "/" + fileName + ".side.json";
}

void DataSaver::Save(const SavePayload& objects) {
    const std::string path = SavePath();
    // The stream is complete before the save file is touched, so a payload that is too large
    // throws with the old save still in place.
    const std::vector<std::uint8_t> bytes = WriteSave(objects);
    Engine::Files::ReplaceFileAtomically(path, bytes, Engine::Files::BackupPathOf(path));
}

void DataSaver::Savee(const SavePayload& objects) {
    Engine::Log::Info("Saving to " + SavePath());
    Save(objects);
}

std::optional<SavePayload> DataSaver::Loadd() {
    Engine::Log::Info("Loading from " + SavePath());
    return Load();
}

DataSaver::Attempt DataSaver::Read(const std::string& path, const SaveValueLimits& limits) {
    Attempt attempt;
    try {
        // A path with nothing at it returns with found still false, which Load treats as absent
        // rather than as damaged.
        if (!Engine::Files::Occupied(path)) return attempt;
        // Set before reading, so a file that exists but fails to read still counts as found and
        // gets kept aside.
        attempt.found = true;
        GameSave save = ReadGameSave(Engine::Files::ReadAll(path, SaveReadLimits{}.maxFileBytes), limits);
        attempt.payload = std::move(save.payload);
        attempt.repairs = std::move(save.repairs);
        attempt.recordsDropped = save.recordsDropped;
        attempt.problem = std::move(save.problem);
        attempt.salvage = std::move(save.salvage);
    } catch (const Engine::Files::FileError& error) {
        attempt.problem = error.what();
    }
    return attempt;
}

std::string DataSaver::KeepAside(const std::string& path) {
    try {
        // The move happens while the caller builds its log message; a failed move only changes the
        // wording, and loading goes on.
        return "it is kept as " + Engine::Files::MoveAside(path, ".unreadable");
    } catch (const Engine::Files::FileError& error) {
        return "it could not be moved aside (" + std::string(error.what()) + ")";
    }
}

void DataSaver::StartFrom(const std::string& source) {
    const std::string path = SavePath();
    const std::string backup = Engine::Files::BackupPathOf(path);
    const std::string side = SidePath();
    std::error_code sameError;
    // Compares the files themselves, so another spelling of the same path also stops here. With
    // the error code, a missing file yields false instead of an exception.
    if (!source.empty() && std::filesystem::equivalent(source, path, sameError)) return;
    std::vector<std::uint8_t> bytes;
    std::optional<std::vector<std::uint8_t>> sideBytes;
    try {
        // Read before anything is moved: the source may be the backup, or a file kept aside.
        if (!source.empty()) {
            bytes = Engine::Files::ReadAll(source, SaveReadLimits{}.maxFileBytes);
            // What the side file holds is judged when it is loaded, as at any start.
            const std::string sourceSide = SaveTransfer::SidePathOf(source);
            if (Engine::Files::Exists(sourceSide))
                sideBytes = Engine::Files::ReadAll(sourceSide, SideStore::MaxFileBytes);
        }
        // Old backups go too: Load would otherwise fall back to the previous game's when the new
        // file is missing or unusable.
        for (const std::string& kept : {path, backup, side, Engine::Files::BackupPathOf(side)}) {
            if (Engine::Files::Occupied(kept)) Engine::Files::MoveAside(kept, ".before-restart");
        }
        if (!source.empty()) Engine::Files::ReplaceFileAtomically(path, bytes);
        // Without a side file at the source none is written, and the new game starts with the side
        // store's defaults.
        if (sideBytes) Engine::Files::ReplaceFileAtomically(side, *sideBytes);
    } catch (const Engine::Files::FileError& error) {
        Engine::Log::Warning("The game cannot start from " + (source.empty() ? "a fresh save" : source) + " (" +
                             error.what() + "); it starts from " + path + " as it is.");
    }
}

std::optional<SavePayload> DataSaver::Load() {
    const std::string path = SavePath();
    const std::string backup = Engine::Files::BackupPathOf(path);
    std::string report;
    std::optional<SavePayload> salvage;
    Attempt main = Read(path, valueLimits);
    // Dropped records are the one kind of repair that sends Load to the backup first, and only a
    // backup needing no repairs wins. If it does not, the repaired main file is used below.
    if (main.payload && main.recordsDropped) {
        Attempt previous = Read(backup, valueLimits);
        if (previous.payload && previous.repairs.empty()) {
            Engine::Log::Warning("The save file " + path + " held what the game cannot use (" + Joined(main.repairs) +
                                 "), and repairing it would lose records; " + KeepAside(path) + "; the backup " +
                                 backup + ", which reads whole, was loaded instead.");
            return previous.payload;
        }
    }
    if (main.payload) {
        if (!main.repairs.empty()) {
            Engine::Log::Warning("The save file " + path + " held what the game cannot use (" + Joined(main.repairs) +
                                 "); " + KeepAside(path) + "; the repaired records are used.");
        }
        // The next save copies the file over the backup: a backup that cannot be read is kept
        // before that happens.
        Attempt previous = Read(backup, valueLimits);
        if (previous.found && !previous.payload) {
            Engine::Log::Warning("The backup " + backup + " could not be read (" + previous.problem + "); " +
                                 KeepAside(backup) + ".");
        }
        return main.payload;
    }
    if (main.found) {
        // Held back until the backup has been tried: a backup with all four entries beats a main
        // file that lacks some.
        salvage = std::move(main.salvage);
        report = "The save file " + path + " could not be read (" + main.problem + "); " + KeepAside(path) + "; ";
    }
    Attempt previous = Read(backup, valueLimits);
    if (previous.payload) {
        // An empty report here means no main file was found, since a damaged one has already added
        // its part.
        if (report.empty()) report = "The save file " + path + " is missing; ";
        if (!previous.repairs.empty()) {
            report += "the backup " + backup + " held what the game cannot use (" + Joined(previous.repairs) + "); " +
                      KeepAside(backup) + "; its repaired records were loaded instead.";
        } else {
            report += "the backup " + backup + " was loaded instead.";
        }
        Engine::Log::Warning(report);
        return previous.payload;
    }
    if (previous.found) {
        if (report.empty()) report = "The save file " + path + " is missing; ";
        report += "the backup " + backup + " could not be read either (" + previous.problem + "); " +
                  KeepAside(backup) + "; ";
    }
    // These entries come from the main file; what the backup's own attempt salvaged is not used.
    if (salvage) {
        Engine::Log::Warning(report + "its entries of the right kinds are used, the others start new.");
        return salvage;
    }
    // The report is still empty when neither file exists, so a true first start logs nothing.
    if (!report.empty()) Engine::Log::Warning(report + "the game starts as at a first start.");
    return std::nullopt;
}

ENGINE_COMPONENT(DataSaver);

}  // namespace Tarnbolt
