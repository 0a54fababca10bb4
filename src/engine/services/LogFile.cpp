#include "engine/services/LogFile.h"

#include "engine/core/LogSinks.h"
#include "engine/files/OwnFile.h"
#include "platform/Application.h"
#include "platform/Files.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace Engine::LogSinks {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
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
void KeepWithinLimit(std::FILE* file, long limitBytes, std::size_t lineBytes) {
    const long at = std::ftell(file);
    if (at < 0 || at + static_cast<long>(lineBytes) + 10 <= limitBytes) return;
    std::fflush(file);
    if (::ftruncate(::fileno(file), 0) != 0) return;
    std::rewind(file);
    std::fputs("The log reached its size limit and starts again here.\n", file);
}

void WriteLine(const std::shared_ptr<std::FILE>& file, long limitBytes, LogLevel level, std::string_view line) {
    std::lock_guard lock(State().mutex);
    KeepWithinLimit(file.get(), limitBytes, line.size() + 1);
    if (level == LogLevel::Warning) std::fputs("Warning: ", file.get());
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fputc('\n', file.get());
    std::fflush(file.get());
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
    std::shared_ptr<std::FILE> file(raw, FileCloser{});
    int id =
        Add([file, limitBytes](LogLevel level, std::string_view line) { WriteLine(file, limitBytes, level, line); });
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
