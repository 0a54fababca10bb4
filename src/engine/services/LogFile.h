#pragma once
// The log file: every log line, also written to a file (see engine/core/LogSinks.h).

#include <string>

namespace Engine::LogSinks {

/// Starts writing every log line to the file, emptied first; closes a log file already open.
/// Information lines are written as they are, warnings with "Warning: " in front; each line is
/// flushed as it is written. Returns false, writing nothing, when the file cannot be opened.
bool OpenFile(const std::string& path);

/// OpenFile on the file tarnbolt.log in the game's data folder.
bool OpenFileInDataFolder();

/// Stops writing to the log file and closes it. Does nothing when none is open.
void CloseFile();

}  // namespace Engine::LogSinks
