#pragma once
// Opening a file of the data folder for writing in place (the log, the folder's lock), so that
// what someone planted at its name is never written through nor emptied.

#include <string>

namespace Engine::Files {

/// Whether OpenOwnFile empties the file it opens.
enum class OwnFileContent { Kept, Emptied };

/// Opens the file at path for writing and returns its descriptor (close-on-exec, the caller closes
/// it). The name is looked at first and the file opened without truncating and without following a
/// link; only a regular file with exactly one link is used as it is, and only then emptied (with
/// OwnFileContent::Emptied). Anything else at the name is not written to: a symbolic link, a second
/// name of a file that lives on under another name (a hard link), a FIFO or a device is removed, the
/// name only, and a folder is moved aside to "<path>.obstacle"; then a new file is made in its place,
/// exclusively. A name that is missing gets a new file. Each replacement is logged as a warning.
/// Throws FileError.
int OpenOwnFile(const std::string& path, OwnFileContent content);

}  // namespace Engine::Files
