/*
 * Moves a save between the data folder, export files and a restart's files, with SaveBundle as the
 * form passed between the steps. Export goes from ReadBundle to WriteExport, which encodes the
 * bytes as text; import goes from ReadExport through Check to WriteAsSave. The methods share no
 * state and do not call Check for the caller, so a bundle has to be checked before it is written
 * as a save. Faults in an import's content surface as SaveImportError, while failures in reading
 * or writing files surface as FileError.
 */
#include "persistence/SaveTransfer.h"

#include "persistence/SaveReadLimits.h"
#include "persistence/SaveSalvage.h"
#include "persistence/SideStore.h"
#include "platform/Files.h"
#include "platform/SideFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Tarnbolt {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "; ") + line;
    return joined;
}

}  // namespace

std::string SaveTransfer::SidePathOf(const std::string& savePath) {
    constexpr std::string_view bin = ".bin";
    // The strict comparison keeps a path that is just ".bin" from losing its whole name; it
    // becomes ".bin.side.json".
    if (savePath.size() > bin.size() && savePath.ends_with(bin)) {
        return savePath.substr(0, savePath.size() - bin.size()) + ".side.json";
    }
    return savePath + ".side.json";
}

SaveBundle SaveTransfer::ReadBundle(const std::string& savePath, const std::string& sidePath) {
    SaveBundle bundle;
    bundle.save = Engine::Files::ReadAll(savePath, SaveReadLimits{}.maxFileBytes);
    // Without a side file the bytes stay empty, which is how a bundle says it has none.
    if (Engine::Files::Occupied(sidePath)) bundle.side = Engine::Files::ReadAll(sidePath, SideStore::MaxFileBytes);
    return bundle;
}

SaveSummary SaveTransfer::Check(const SaveBundle& bundle, const SaveValueLimits& limits) {
    if (bundle.save.size() > SaveReadLimits{}.maxFileBytes) throw SaveImportError("the save in it is too large");
    GameSave save = ReadGameSave(bundle.save, limits);
    // A save that lacks entries also ends here, even when ReadGameSave offers a salvage: an import
    // has to be whole.
    if (!save.payload) throw SaveImportError("the save in it cannot be read (" + save.problem + ")");
    if (!save.repairs.empty()) {
        throw SaveImportError("the save in it holds what the game cannot use (" + Joined(save.repairs) + ")");
    }
    if (!bundle.side.empty()) {
        try {
            // Thrown inside the try so that an oversized side file gets the same wording as one
            // that does not parse.
            if (bundle.side.size() > SideStore::MaxFileBytes) throw Engine::SideFile::FormatError("too large");
            Engine::SideFile::Parse(bundle.side);
        } catch (const Engine::SideFile::FormatError& error) {
            throw SaveImportError(std::string("the side file in it cannot be used (") + error.what() + ")");
        }
    }
    const SavePayload& payload = *save.payload;
    SaveSummary summary;
    // The elements need no null check: a dropped null would have been listed as a repair and
    // refused above.
    summary.hangars = static_cast<std::size_t>(std::count_if(payload.hangarData.begin(), payload.hangarData.end(),
                                                             [](const auto& hangar) { return hangar->IsBought; }));
    summary.tanks = static_cast<std::size_t>(std::count_if(payload.tankData.begin(), payload.tankData.end(),
                                                           [](const auto& tank) { return tank->IsBought; }));
    summary.money = payload.data->Money;
    summary.moneyTier = payload.data->MoneyTier;
    summary.date = payload.data->Date.value_or("");
    return summary;
}

void SaveTransfer::WriteExport(const std::string& path, const SaveBundle& bundle) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    // A bare file name has an empty parent path, and then there is no folder to make.
    if (!folder.empty() && !fs::is_directory(folder)) {
        fs::create_directories(folder, error);
        if (error) throw Engine::Files::FileError("make the folder", folder.string(), error);
    }
    std::string text;
    try {
        // The final line break does no harm on the way back, since decoding skips line breaks.
        text = SaveCode::Encode(bundle) + "\n";
    } catch (const SaveCodeError&) {
        // Reported as a file error so that callers have one kind of failure to handle.
        throw Engine::Files::FileError("write", path, std::make_error_code(std::errc::file_too_large));
    }
    Engine::Files::ReplaceFileAtomically(path,
                                         std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

SaveBundle SaveTransfer::ReadExport(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        // Room for a code at its longest, in lines of any length.
        bytes = Engine::Files::ReadAll(path, 2 * SaveCode::MaxCharacters());
    } catch (const Engine::Files::FileError& error) {
        // Only the size limit says something about the import itself; other failures, such as an
        // unreadable file, pass on unchanged.
        if (error.Reason() == std::errc::file_too_large)
            throw SaveImportError("the file is larger than any save's export");
        throw;
    }
    try {
        return SaveCode::Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const SaveCodeError& error) {
        throw SaveImportError(error.what());
    }
}

std::vector<std::string> SaveTransfer::ListExports(const std::string& folder) {
    struct Found {
        fs::file_time_type written;
        std::string path;
    };
    std::vector<Found> found;
    std::error_code error;
    // The overloads taking an error code do not throw: a missing folder ends the loop before its
    // first pass, and a failure midway keeps what was found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's error, so one unreadable entry is skipped without ending the
        // listing.
        std::error_code fileError;
        if (!it->is_regular_file(fileError) || it->path().extension() != Extension) continue;
        const fs::file_time_type written = it->last_write_time(fileError);
        if (!fileError) found.push_back({written, it->path().string()});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.written != b.written ? a.written > b.written : a.path > b.path;
    });
    std::vector<std::string> paths;
    for (Found& file : found) paths.push_back(std::move(file.path));
    return paths;
}

std::string SaveTransfer::FreeExportPath(const std::string& folder, const std::string& stem, Engine::DateTime when) {
    char stamp[32];
    // Zero padding gives 17 characters for a four-digit year, as in 2031-04-05-090702, and makes
    // names with the same stem sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d%02d%02d", when.Year(), when.Month(), when.Day(),
                  when.Hour(), when.Minute(), when.Second());
    const std::string base = folder + "/" + stem + "-" + stamp;
    std::string path = base + Extension;
    // The plain name counts as the first, so the numbering starts at 2 and rises until a name is
    // free.
    for (int n = 2; Engine::Files::Occupied(path); ++n) path = base + "-" + std::to_string(n) + Extension;
    return path;
}

void SaveTransfer::WriteAsSave(const SaveBundle& bundle, const std::string& savePath) {
    Engine::Files::ReplaceFileAtomically(savePath, bundle.save);
    const std::string side = SidePathOf(savePath);
    if (!bundle.side.empty()) {
        Engine::Files::ReplaceFileAtomically(side, bundle.side);
    } else if (Engine::Files::Occupied(side)) {
        std::error_code error;
        fs::remove(side, error);
        if (error) throw Engine::Files::FileError("remove", side, error);
    }
}

}  // namespace Tarnbolt
