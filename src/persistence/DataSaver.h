#pragma once
// The save file layer: the four save entries to one file in the game's data folder and back.
//
// Writing never leaves a half-written save: the new stream is written beside the file and renamed
// over it, and the file's previous content is kept as a backup ("<file>.bak").
// Reading never loses a save either, and never stops the game: a file that cannot be read or
// decoded, or whose root does not hold the four entries of their kinds, is moved aside under a
// new name (never overwritten or deleted), the backup is read in its place, and the log says what
// happened in one warning. When the backup cannot be used either, the entries of the file that
// are of their kinds are kept and the others are new records (or empty lists); when nothing
// usable is left, Load returns nothing and the game starts as at a first start.
// A file the game can use after repairs (SaveSalvage.h) is used repaired, and the original is
// kept aside the same way; but when its repairs drop records and the backup reads whole, the game
// starts from the backup instead, so that the only whole copy is never replaced by a salvaged one.
// A backup that cannot be read while the file is good is kept aside too, before the next save would
// write over it. Running out of memory while reading says nothing about a file: std::bad_alloc is
// passed on and no file is moved.

#include "persistence/SavePayload.h"
#include "persistence/SaveValueLimits.h"
#include "platform/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Tarnbolt {

class DataSaver : public Engine::Component {
public:
    /// Base name of the save file, without folder or extension.
    std::string fileName = "save";
    /// The sound values of a save's numbers; a loaded file's other values are repaired. The save
    /// store sets them from content before it loads.
    SaveValueLimits valueLimits;

    void DeclareFields(Engine::FieldVisitor& f) override;

    /// The persistent data path, "/", fileName, ".bin".
    std::string SavePath() const;
    /// The side file beside it (SideStore.h): the persistent data path, "/", fileName, ".side.json".
    std::string SidePath() const;

    /// Writes the payload as the whole content of the save file. Failures of the file store throw
    /// Engine::Files::FileError, a payload past the format's caps SaveTooLargeError; the records in
    /// memory are not affected.
    void Save(const SavePayload& objects);

    /// The payload of the save file, or of its backup when the file cannot be used; nothing when
    /// there is neither (a first start). Failures of the files are logged, not thrown; only
    /// std::bad_alloc is.
    std::optional<SavePayload> Load();

    /// Makes the data folder hold what a new start on the file at `source` would find, for a game that
    /// a restart began (Engine::Application::RequestRestart): the save file and its backup are kept
    /// aside ("<file>.before-restart", then "-2", ...), and so are the side file and its backup, then
    /// the source's bytes become the save file, and the bytes of a side file beside the source
    /// (SaveTransfer::SidePathOf) the side file;
    /// an empty source leaves no save, for a start afresh. The source is the save file itself: nothing
    /// changes. A source that cannot be read (missing, not a file, past the size cap) changes nothing
    /// either, with a warning; what the bytes hold is for Load to judge. Only std::bad_alloc is thrown.
    void StartFrom(const std::string& source);

    /// Save, after an information line naming the file.
    void Savee(const SavePayload& objects);
    /// Load, after an information line naming the file.
    std::optional<SavePayload> Loadd();

private:
    struct Attempt {
        bool found = false;
        /// The file's entries, repaired when `repairs` is not empty.
        std::optional<SavePayload> payload;
        std::vector<std::string> repairs;
        bool recordsDropped = false;  // the repairs dropped list elements
        std::string problem;          // why the file could not be used; empty when it could
        /// A file that decoded but lacks entries: the entries it does hold (repaired), the rest new.
        std::optional<SavePayload> salvage;
    };
    static Attempt Read(const std::string& path, const SaveValueLimits& limits);
    /// "it is kept as <name>", or why it could not be moved.
    static std::string KeepAside(const std::string& path);
};

}  // namespace Tarnbolt
