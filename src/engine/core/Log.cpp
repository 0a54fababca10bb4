/*
 * Sends each log line to stderr, if enabled, and then to the registered sinks in the order they
 * were added. The sink list and the stderr switch are created on first use, so logging works
 * during static initialisation too.
 */
#include "platform/Log.h"

#include "engine/core/LogSinks.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {
namespace {

struct SinkEntry {
    int id;
    LogSinks::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

bool& StderrEnabled() {
    static bool enabled = true;
    return enabled;
}

void Write(LogLevel level, std::string_view line) {
    if (StderrEnabled()) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // A sink may add or remove sinks (a test's capture ending); walk a copy.
    auto sinks = Sinks();
    for (auto& entry : sinks) entry.sink(level, line);
}

}  // namespace

namespace LogSinks {

int Add(Sink sink) {
    // Ids count up and are not reused, so removing an old id cannot hit a newer sink.
    static int nextId = 1;
    Sinks().push_back({nextId, std::move(sink)});
    return nextId++;
}

void Remove(int id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void SetStderr(bool enabled) { StderrEnabled() = enabled; }

}  // namespace LogSinks

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }

}  // namespace Engine
