#pragma once
// Where log lines go: the terminal (stderr), the log file, a test's capture.

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning };

namespace LogSinks {

using Sink = std::function<void(LogLevel, std::string_view)>;

/// Adds a receiver of every log line; returns an id for Remove.
int Add(Sink sink);
void Remove(int id);

/// What the terminal shows of the log. By default only warnings, as the line itself; with every
/// line (the program's --verbose) information lines as they are and warnings with "Warning: " in
/// front, as the log file has them. The sinks receive every line either way.
void SetTerminalShowsEverything(bool everything);

/// The file descriptor the terminal's lines are written to, stderr (2) by default; returns the one
/// before. Lets stderr itself be redirected (engine/core/LibraryMessages.h) while the log's lines
/// still reach the terminal.
int SetTerminalFd(int fd);

}  // namespace LogSinks
}  // namespace Engine
