#pragma once
// The side file: what the game keeps that the save file has no field for, in
// "<data folder>/<fileName>.side.json" beside the save (docs/side-file.md). The save file stays as the
// peer writes it; this file carries a version number of its own.
//
// Written as the save is: beside the file, flushed and renamed over it, the previous content kept as
// "<file>.bak", inside the data folder the program holds locked. Read with the same care, and never at
// the save's cost: a file that cannot be used is moved aside as "<file>.unreadable" (then "-2", ...),
// the backup is read in its place, and without a usable backup the fields start empty (each reader
// then takes its default); one warning says which.
//
// Versions: each version only adds fields, or changes old ones through an upgrade step. A file of an
// older version is upgraded step by step when read, and written at this build's version. A file of a
// newer version is read for the fields this build knows, and written back with its version and every
// field it had, known or not.

#include "platform/SideFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Tarnbolt {

class SideStore {
public:
    /// Takes a file of version n to version n + 1.
    using Upgrade = void (*)(Engine::SideFile::Fields& fields);
    /// The game's side file: its version and its upgrade steps (none yet: version 1 is the first).
    static constexpr int GameVersion = 1;
    SideStore() : SideStore(GameVersion, {}) {}
    /// upgrades[i] takes version i + 1 to version i + 2; there are version - 1 of them.
    SideStore(int version, std::vector<Upgrade> upgrades);

    /// The biggest file that is read; a bigger one cannot be used.
    static constexpr std::size_t MaxFileBytes = 256 * 1024;

    /// Replaces the fields by those of the file at path or its backup, upgraded; empty fields when
    /// neither can be used or there is neither. Never throws but std::bad_alloc.
    void Load(const std::string& path);
    /// Writes the fields to path, keeping the previous file as its backup. Throws
    /// Engine::Files::FileError.
    void Save(const std::string& path) const;

    Engine::SideFile::Fields& Fields() { return content_.fields; }
    const Engine::SideFile::Fields& Fields() const { return content_.fields; }
    /// The version the next Save writes: this build's, or a newer file's.
    int Version() const { return content_.version; }

private:
    /// The file's content upgraded to this build's version; why it cannot be used otherwise.
    std::optional<Engine::SideFile::Content> Read(const std::string& path, std::string& problem) const;

    int version_;
    std::vector<Upgrade> upgrades_;
    Engine::SideFile::Content content_;
};

}  // namespace Tarnbolt
