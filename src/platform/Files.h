#pragma once
// Files: existence, reading a whole file, writing over a file in place, and replacing a file so
// that a crash at any moment leaves either the old or the new content under its name.
// Every failure throws FileError; nothing is ignored.
//
// The folder may hold anything a damaged device or another program left there: files written
// beside a target are created afresh and never through a link, and what stands in their way is
// moved aside or removed (see ReplaceFileAtomically).

#include <cstddef>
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
    /// what(): "<operation> <path>: <explanation>", for failures the reason's own text says badly.
    FileError(const std::string& operation, const std::string& path, std::error_code reason,
              const std::string& explanation);

    const std::string& Path() const { return path; }
    std::error_code Reason() const { return reason; }

private:
    std::string path;
    std::error_code reason;
};

/// Whether a regular file exists at path (a link to one counts).
bool Exists(const std::string& path);

/// Whether anything at all is at path: a file, a folder, a link (even a broken one), a FIFO.
bool Occupied(const std::string& path);

/// The whole content of the regular file at path. Refused without reading: what is not a regular
/// file (a folder, a FIFO, a device; reason invalid_argument) and a file of more than maxBytes
/// (reason file_too_large, also when it grows past maxBytes while being read).
std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes = SIZE_MAX);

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
///
/// The files beside ("<path>.tmp", "<backupPath>.tmp") are created exclusively, never through a
/// link: whatever is at their names first is removed (a folder is moved aside instead). A folder at
/// path itself is moved aside to "<path>.obstacle" (then "-2", ...) with a warning, so that the new
/// content can take its place. A backup name taken by something other than a file is moved aside.
/// A backup that cannot be written (a full disk, a name that cannot be cleared) never stops the
/// replace: it goes ahead without a new backup, the old backup stays as it was, and a warning is
/// logged. A failed replace removes the file it wrote beside.
void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           const std::string& backupPath = {});

/// Renames path to newPath, replacing what newPath held, and flushes the folder.
void MoveFile(const std::string& path, const std::string& newPath);

/// Moves what is at path to the first free name of "<path><suffix>", "<path><suffix>-2", ...
/// (free: Occupied is false), never replacing anything, and returns that name.
std::string MoveAside(const std::string& path, const std::string& suffix);

/// Where a save keeps its previous content: "<path>.bak".
std::string BackupPathOf(const std::string& path);

}  // namespace Engine::Files
