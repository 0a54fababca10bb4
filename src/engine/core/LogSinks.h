#pragma once
// Where log lines go: the terminal (stderr), the log file, a test's capture.

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning };

namespace LogSinks {

using Sink = std::function<void(LogLevel, std::string_view)>;
/// Writes out what a sink holds back (a buffered file).
using Flusher = std::function<void()>;

/// Adds a receiver of every log line, with what writes out what it holds back, if it holds any back;
/// returns an id for Remove.
int Add(Sink sink, Flusher flush = {});
void Remove(int id);

/// Writes out what every sink holds back. The scene calls it when the game is paused (it saves
/// then, and the process may be ended without another word, as a phone does).
void Flush();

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
