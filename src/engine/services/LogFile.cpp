#include "engine/services/LogFile.h"

#include "engine/core/LogSinks.h"
#include "platform/Application.h"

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

void WriteLine(const std::shared_ptr<std::FILE>& file, LogLevel level, std::string_view line) {
    std::lock_guard lock(State().mutex);
    if (level == LogLevel::Warning) std::fputs("Warning: ", file.get());
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fputc('\n', file.get());
    std::fflush(file.get());
}

}  // namespace

bool OpenFile(const std::string& path) {
    CloseFile();
    std::FILE* raw = std::fopen(path.c_str(), "w");
    if (!raw) return false;
    std::shared_ptr<std::FILE> file(raw, FileCloser{});
    int id = Add([file](LogLevel level, std::string_view line) { WriteLine(file, level, line); });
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
