#include "platform/Log.h"

#include "engine/core/LogSinks.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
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

std::atomic<bool> terminalShowsEverything{false};
std::atomic<int> terminalFd{STDERR_FILENO};

void WriteToTerminal(LogLevel level, std::string_view line) {
    const bool everything = terminalShowsEverything.load();
    if (level == LogLevel::Info && !everything) return;
    std::string text;
    if (level == LogLevel::Warning && everything) text = "Warning: ";
    text.append(line);
    text.push_back('\n');
    const int fd = terminalFd.load();
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a closed terminal loses the line; the sinks still get it
        written += static_cast<std::size_t>(n);
    }
}

void Write(LogLevel level, std::string_view line) {
    WriteToTerminal(level, line);
    // A sink may add or remove sinks (a test's capture ending); walk a copy.
    auto sinks = Sinks();
    for (auto& entry : sinks) entry.sink(level, line);
}

}  // namespace

namespace LogSinks {

int Add(Sink sink) {
    static int nextId = 1;
    Sinks().push_back({nextId, std::move(sink)});
    return nextId++;
}

void Remove(int id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void SetTerminalShowsEverything(bool everything) { terminalShowsEverything = everything; }

int SetTerminalFd(int fd) { return terminalFd.exchange(fd); }

}  // namespace LogSinks

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }

}  // namespace Engine
