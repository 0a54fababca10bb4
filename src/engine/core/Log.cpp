#include "platform/Log.h"

#include "engine/core/LogSinks.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

struct SinkEntry {
    int id;
    LogSinks::Sink sink;
    LogSinks::Flusher flush;
};
using SinkList = std::vector<SinkEntry>;

// Replaced whole by Add and Remove, never changed in place: a line holds the list it is written to,
// so a sink that adds or removes sinks (a test's capture ending) does not pull the list from under
// the loop, and a line costs no copy of the list.
std::shared_ptr<const SinkList>& Sinks() {
    static std::shared_ptr<const SinkList> sinks = std::make_shared<const SinkList>();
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
    const std::shared_ptr<const SinkList> sinks = Sinks();
    for (const SinkEntry& entry : *sinks) entry.sink(level, line);
}

}  // namespace

namespace LogSinks {

int Add(Sink sink, Flusher flush) {
    static int nextId = 1;
    auto sinks = std::make_shared<SinkList>(*Sinks());
    sinks->push_back({nextId, std::move(sink), std::move(flush)});
    Sinks() = std::move(sinks);
    return nextId++;
}

void Remove(int id) {
    auto sinks = std::make_shared<SinkList>(*Sinks());
    std::erase_if(*sinks, [id](const SinkEntry& e) { return e.id == id; });
    Sinks() = std::move(sinks);
}

void Flush() {
    const std::shared_ptr<const SinkList> sinks = Sinks();
    for (const SinkEntry& entry : *sinks)
        if (entry.flush) entry.flush();
}

void SetTerminalShowsEverything(bool everything) { terminalShowsEverything = everything; }

int SetTerminalFd(int fd) { return terminalFd.exchange(fd); }

}  // namespace LogSinks

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }

}  // namespace Engine
