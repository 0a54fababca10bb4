#pragma once
// The log file: every log line, also written to a file (see engine/core/LogSinks.h).

#include <string>

namespace Engine::LogSinks {

/// The most a log file holds: a game left running for days logs a few megabytes a day.
inline constexpr long kLogFileLimitBytes = 4L * 1024 * 1024;

/// Starts writing every log line to the file, emptied first; closes a log file already open.
/// Information lines are written as they are, warnings with "Warning: " in front. Lines are
/// buffered: written out at each warning, at LogSinks::Flush, when the file closes (also at the
/// program's end) and at the first line a second or more after the last write-out, so a crash loses
/// at most the last second's information lines. A line that would take the file past `limitBytes` empties it first and
/// starts it with a line saying so. Returns false, writing nothing, when the file cannot be opened.
bool OpenFile(const std::string& path, long limitBytes = kLogFileLimitBytes);

/// OpenFile on the file tarnbolt.log in the game's data folder.
bool OpenFileInDataFolder();

/// Stops writing to the log file and closes it. Does nothing when none is open.
void CloseFile();

}  // namespace Engine::LogSinks
