#pragma once
// Helpers for the sound tests: captured log lines.

#include "engine/core/LogSinks.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace EngineTest {

/// Collects every log line (both levels) written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = Engine::LogSinks::Add([this](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Engine::LogSinks::Remove(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The number of lines that contain `part`.
    int CountContaining(std::string_view part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [part](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;

private:
    int id_;
};

}  // namespace EngineTest
