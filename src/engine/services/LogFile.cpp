#include "engine/services/LogFile.h"

#include "engine/core/LogSinks.h"
#include "engine/files/OwnFile.h"
#include "platform/Application.h"
#include "platform/Files.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>

namespace Engine::LogSinks {
namespace {

// Lines are held in the stream's buffer and written out at a warning, at Flush (the game's pause,
// which saves), when the file closes, and at the first line a second after the last write-out: a
// crash loses at most the information lines of its last second.
constexpr auto kFlushInterval = std::chrono::seconds(1);
constexpr std::size_t kBufferBytes = 64 * 1024;

// Owned by the file's sink; the file closes, writing out its buffer, when the sink goes.
struct OpenLog {
    OpenLog(std::FILE* openFile, long limit)
        : file(openFile),
          limitBytes(limit),
          lastFlush(std::chrono::steady_clock::now()),
          buffer(std::make_unique<char[]>(kBufferBytes)) {
        std::setvbuf(file, buffer.get(), _IOFBF, kBufferBytes);
    }
    ~OpenLog() { std::fclose(file); }
    OpenLog(const OpenLog&) = delete;
    OpenLog& operator=(const OpenLog&) = delete;

    std::FILE* file;
    long limitBytes;
    long bytes = 0;  // what the file holds, buffered lines included
    std::chrono::steady_clock::time_point lastFlush;
    std::unique_ptr<char[]> buffer;
};

struct LogFileState {
    std::mutex mutex;
    int sinkId = 0;
};

LogFileState& State() {
    static LogFileState state;
    return state;
}

// Empties the file when the line would take it past the limit, so a long run keeps its newest lines
// and never fills the folder.
void KeepWithinLimit(OpenLog& log, std::size_t lineBytes) {
    if (log.bytes + static_cast<long>(lineBytes) + 10 <= log.limitBytes) return;
    std::fflush(log.file);
    if (::ftruncate(::fileno(log.file), 0) != 0) return;
    std::rewind(log.file);
    static constexpr std::string_view kStartsAgain = "The log reached its size limit and starts again here.\n";
    std::fwrite(kStartsAgain.data(), 1, kStartsAgain.size(), log.file);
    log.bytes = static_cast<long>(kStartsAgain.size());
}

void WriteLine(OpenLog& log, LogLevel level, std::string_view line) {
    static constexpr std::string_view kWarning = "Warning: ";
    std::lock_guard lock(State().mutex);
    const std::size_t lineBytes = line.size() + 1 + (level == LogLevel::Warning ? kWarning.size() : 0);
    KeepWithinLimit(log, lineBytes);
    if (level == LogLevel::Warning) std::fwrite(kWarning.data(), 1, kWarning.size(), log.file);
    std::fwrite(line.data(), 1, line.size(), log.file);
    std::fputc('\n', log.file);
    log.bytes += static_cast<long>(lineBytes);
    const auto now = std::chrono::steady_clock::now();
    if (level == LogLevel::Warning || now - log.lastFlush >= kFlushInterval) {
        std::fflush(log.file);
        log.lastFlush = now;
    }
}

void FlushLog(OpenLog& log) {
    std::lock_guard lock(State().mutex);
    std::fflush(log.file);
    log.lastFlush = std::chrono::steady_clock::now();
}

// Opens the log for writing, emptied, as a file of its own (Files::OpenOwnFile): whatever was
// planted at its name, a link of either kind, a FIFO or a folder, is replaced, never written
// through nor emptied. -1 on failure.
int OpenEmptied(const std::string& path) {
    try {
        return Files::OpenOwnFile(path, Files::OwnFileContent::Emptied);
    } catch (const Files::FileError&) {
        return -1;
    }
}

}  // namespace

bool OpenFile(const std::string& path, long limitBytes) {
    CloseFile();
    const int fd = OpenEmptied(path);
    if (fd < 0) return false;
    std::FILE* raw = ::fdopen(fd, "w");
    if (!raw) {
        ::close(fd);
        return false;
    }
    auto log = std::make_shared<OpenLog>(raw, limitBytes);
    int id =
        Add([log](LogLevel level, std::string_view line) { WriteLine(*log, level, line); }, [log] { FlushLog(*log); });
    std::lock_guard lock(State().mutex);
    State().sinkId = id;
    return true;
}

bool OpenFileInDataFolder() { return OpenFile(Engine::Application::PersistentDataPath() + "/tarnbolt.log"); }

void CloseFile() {
    int id = 0;
    {
        std::lock_guard lock(State().mutex);
        id = State().sinkId;
        State().sinkId = 0;
    }
    // The sink owns the file; it closes once the sink is gone.
    if (id != 0) Remove(id);
}

}  // namespace Engine::LogSinks
