#pragma once
// Carrying a save out of the data folder and back in: an export file (the save's code, SaveCode.h, as
// text), the checks an import passes before it may replace anything, and the files a restart starts
// from. An import is untrusted as a save file is: it is read with the save reader's caps and checks,
// the repairs loading would make count against it, and its side file must parse. Nothing here touches
// the data folder's save; the game replaces it by a restart (Engine::Application::RequestRestart).

#include "persistence/SaveCode.h"
#include "persistence/SaveValueLimits.h"
#include "platform/Clock.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarnbolt {

/// What an import holds, for the player to see before it replaces their save.
struct SaveSummary {
    std::size_t hangars = 0;  // bought hangars
    std::size_t tanks = 0;    // bought tanks
    float money = 0;
    std::int32_t moneyTier = 0;
    /// When the save was written, as the save keeps it (the culture's date and time).
    std::string date;
};

/// An import that cannot be used; what() says why for the player.
struct SaveImportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SaveTransfer {
public:
    /// How an export file's name ends.
    static constexpr const char* Extension = ".tarnbolt";

    /// The side file that belongs beside a save file: "x.bin" gives "x.side.json"; another name gets
    /// ".side.json" added.
    static std::string SidePathOf(const std::string& savePath);

    /// The save file and its side file as they stand (no side file: none). Throws
    /// Engine::Files::FileError, also for a file past its cap.
    static SaveBundle ReadBundle(const std::string& savePath, const std::string& sidePath);

    /// Reads the bundle as loading reads a save, with the content's limits. Throws SaveImportError: the
    /// save cannot be read, lacks entries, or holds values the game would repair; the side file is not a
    /// side file.
    static SaveSummary Check(const SaveBundle& bundle, const SaveValueLimits& limits);

    /// Writes the bundle's code to path, made beside it and renamed over it, the folder made if
    /// needed. Throws Engine::Files::FileError (a full disk, a folder that cannot be made).
    static void WriteExport(const std::string& path, const SaveBundle& bundle);
    /// The bundle in an export file. Throws SaveImportError (not a code, damaged, too large) or
    /// Engine::Files::FileError.
    static SaveBundle ReadExport(const std::string& path);
    /// The export files in folder, newest first (by the time they were written, then by name); none
    /// when the folder is missing.
    static std::vector<std::string> ListExports(const std::string& folder);
    /// "<folder>/<stem>-YYYY-MM-DD-HHMMSS.tarnbolt" for the reading, or with "-2", "-3", ... before the
    /// extension when that name is taken.
    static std::string FreeExportPath(const std::string& folder, const std::string& stem, Engine::DateTime when);

    /// Makes savePath and its side file (SidePathOf) hold the bundle, for a restart to start from; a
    /// bundle without a side file removes one that stands there. Throws Engine::Files::FileError.
    static void WriteAsSave(const SaveBundle& bundle, const std::string& savePath);
};

}  // namespace Tarnbolt
