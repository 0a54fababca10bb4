/*
 * Loads and saves the side file's fields, falling back from the file to its backup and then to
 * empty fields. Load tries each through Read, which parses and upgrades a separate content and
 * hands failures back as text, so content_ takes over only a result that was read in full. Load
 * also tries to move aside what it cannot read, before a later Save writes to the same paths.
 */
#include "persistence/SideStore.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <utility>

namespace Tarnbolt {
namespace {

// Does the move as well as wording it: a failed move becomes part of the warning instead of an
// exception out of Load.
std::string KeptAside(const std::string& path) {
    try {
        return "it is kept as " + Engine::Files::MoveAside(path, ".unreadable");
    } catch (const Engine::Files::FileError& error) {
        return "it could not be moved aside (" + std::string(error.what()) + ")";
    }
}

}  // namespace

SideStore::SideStore(int version, std::vector<Upgrade> upgrades)
    : version_(version), upgrades_(std::move(upgrades)), content_{.version = version, .fields = {}} {}

std::optional<Engine::SideFile::Content> SideStore::Read(const std::string& path, std::string& problem) const {
    try {
        Engine::SideFile::Content content = Engine::SideFile::Parse(Engine::Files::ReadAll(path, MaxFileBytes));
        // With version_ 3, a version 1 file runs upgrades_[0], then upgrades_[1]; a missing or
        // null step only raises the number. A newer file skips the loop and keeps its version.
        for (; content.version < version_; ++content.version) {
            const auto step = static_cast<std::size_t>(content.version - 1);
            if (step < upgrades_.size() && upgrades_[step]) upgrades_[step](content.fields);
        }
        return content;
    } catch (const Engine::Files::FileError& error) {
        problem = error.what();
    } catch (const Engine::SideFile::FormatError& error) {
        problem = error.what();
    }
    return std::nullopt;
}

void SideStore::Load(const std::string& path) {
    // Fields of an earlier load must not survive when neither file can be used.
    content_ = {.version = version_, .fields = {}};
    const std::string backup = Engine::Files::BackupPathOf(path);
    std::string report;
    if (Engine::Files::Occupied(path)) {
        std::string problem;
        if (auto read = Read(path, problem)) {
            content_ = std::move(*read);
            // The next save copies the file over the backup: a backup that cannot be read is kept first.
            if (Engine::Files::Occupied(backup) && !Read(backup, problem)) {
                Engine::Log::Warning("The side file's backup " + backup + " could not be read (" + problem + "); " +
                                     KeptAside(backup) + ".");
            }
            return;
        }
        report = "The side file " + path + " could not be read (" + problem + "); " + KeptAside(path) + "; ";
    }
    if (Engine::Files::Occupied(backup)) {
        std::string problem;
        if (auto read = Read(backup, problem)) {
            content_ = std::move(*read);
            Engine::Log::Warning((report.empty() ? "The side file " + path + " is missing; " : report) + "its backup " +
                                 backup + " was loaded instead.");
            return;
        }
        report += "its backup " + backup + " could not be read either (" + problem + "); " + KeptAside(backup) + "; ";
    }
    // With neither file present the report is still empty, so a first start warns of nothing.
    if (!report.empty()) Engine::Log::Warning(report + "the game goes on with its defaults for what it keeps there.");
}

void SideStore::Save(const std::string& path) const {
    Engine::Files::ReplaceFileAtomically(path, Engine::SideFile::Write(content_), Engine::Files::BackupPathOf(path));
}

}  // namespace Tarnbolt
