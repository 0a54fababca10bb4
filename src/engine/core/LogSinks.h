#pragma once
// Where log lines go besides stderr: the log file, a test's capture.

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning };

namespace LogSinks {

using Sink = std::function<void(LogLevel, std::string_view)>;

/// Adds a receiver of every log line; returns an id for Remove.
int Add(Sink sink);
void Remove(int id);

/// Whether lines are also written to stderr (on by default; quiet test runs switch it off).
void SetStderr(bool enabled);

}  // namespace LogSinks
}  // namespace Engine
