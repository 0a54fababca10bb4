#pragma once
// The save file layer: the four save entries to one file in the game's data folder and back.
//
// Writing never leaves a half-written save: the new stream is written beside the file and renamed
// over it, and the file's previous content is kept as a backup ("<file>.bak").
// Reading never loses a save either: a file that cannot be decoded, or whose root does not hold
// the four entries of their kinds, is moved aside under a new name (never overwritten or deleted),
// the backup is read in its place, and the log says what happened in one warning. When the backup
// cannot be used either, the entries of the file that are of their kinds are kept and the others
// are new records (or empty lists); when nothing usable is left, Load returns nothing and the game
// starts as at a first start.

#include "persistence/SavePayload.h"
#include "platform/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Tarnbolt {

class DataSaver : public Engine::Component {
public:
    /// Base name of the save file, without folder or extension.
    std::string fileName = "save";

    void DeclareFields(Engine::FieldVisitor& f) override;

    /// The persistent data path, "/", fileName, ".bin".
    std::string SavePath() const;

    /// Writes the payload as the whole content of the save file. Failures of the file store throw
    /// Engine::Files::FileError; the records in memory are not affected.
    void Save(const SavePayload& objects);

    /// The payload of the save file, or of its backup when the file cannot be used; nothing when
    /// there is neither (a first start). A failure to read a file that exists throws FileError.
    std::optional<SavePayload> Load();

private:
    struct Attempt {
        std::optional<SavePayload> payload;
        std::string problem;  // why the file could not be used; empty when it could
        /// A file that decoded but lacks entries: the entries it does hold, the rest new.
        std::optional<SavePayload> salvage;
    };
    static Attempt Read(const std::string& path);
    static std::string KeepAside(const std::string& path);
};

}  // namespace Tarnbolt
