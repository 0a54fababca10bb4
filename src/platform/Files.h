#pragma once
// Files: existence, reading a whole file, writing over a file in place, and replacing a file so
// that a crash at any moment leaves either the old or the new content under its name.
// Every failure throws FileError; nothing is ignored.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace Engine::Files {

class FileError : public std::runtime_error {
public:
    /// what(): "<operation> <path>: <reason>"
    FileError(const std::string& operation, const std::string& path, std::error_code reason);

    const std::string& Path() const { return path; }
    std::error_code Reason() const { return reason; }

private:
    std::string path;
    std::error_code reason;
};

/// Whether a regular file exists at path.
bool Exists(const std::string& path);

std::vector<std::uint8_t> ReadAll(const std::string& path);

/// Opens path for reading and writing, creating it if needed, and writes bytes from its start.
/// The file is not shortened: when it was longer, its old tail stays behind the new bytes.
void WriteFromStart(const std::string& path, std::span<const std::uint8_t> bytes);

/// Makes path hold exactly bytes: writes them to a file beside it, flushes that to the disk,
/// renames it over path and flushes the folder. A crash at any point leaves path with its old or
/// its new content, never a mix.
///
/// With a backupPath, the content path had until now is kept there first (written beside the
/// backup, flushed and renamed over it the same way), so the backup too is always whole. Nothing
/// is kept when path does not exist yet.
void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           const std::string& backupPath = {});

/// Renames path to newPath, replacing what newPath held, and flushes the folder.
void MoveFile(const std::string& path, const std::string& newPath);

/// Where a save keeps its previous content: "<path>.bak".
std::string BackupPathOf(const std::string& path);

}  // namespace Engine::Files
