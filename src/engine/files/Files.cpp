#include "platform/Files.h"

#include "engine/files/ReplaceSteps.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Files {
namespace {

ReplaceStepHook& Hook() {
    static ReplaceStepHook hook;
    return hook;
}

void Step(ReplaceStep step, bool done) {
    if (Hook()) Hook()(step, done);
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// An open descriptor that is closed on every path out; Close() reports the error that a plain
// destructor would have to drop.
class Descriptor {
public:
    Descriptor(const std::string& path, int flags, const char* operation) : name(path) {
        do {
            fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) throw FileError(operation, path, LastError());
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        // Only reached when an error is already on its way out; that error is the one reported.
        if (fd >= 0) ::close(fd);
    }

    void WriteAll(std::span<const std::uint8_t> bytes, bool hooked) {
        std::size_t written = 0;
        while (written < bytes.size()) {
            if (hooked) Step(ReplaceStep::WriteTemporary, false);
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw FileError("write", name, LastError());
            written += static_cast<std::size_t>(n);
            if (hooked) Step(ReplaceStep::WriteTemporary, true);
        }
    }

    void Sync() {
        if (::fsync(fd) != 0) throw FileError("flush", name, LastError());
    }

    void Close() {
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0) throw FileError("close", name, LastError());
    }

    int Get() const { return fd; }

private:
    std::string name;
    int fd = -1;
};

std::string FolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

void SyncFolder(const std::string& path) {
    Descriptor folder(FolderOf(path), O_RDONLY | O_DIRECTORY, "open folder of");
    folder.Sync();
    folder.Close();
}

void Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) throw FileError("rename " + from + " to", to, LastError());
}

// Writes bytes to "<path>.tmp", flushed and closed, ready to be renamed over path. With `hooked`
// each step is reported to the hook; the backup's copy is written unhooked, as it is reported
// whole (CopyToBackup).
std::string WriteBeside(const std::string& path, std::span<const std::uint8_t> bytes, bool hooked) {
    const auto step = [hooked](ReplaceStep which, bool done) {
        if (hooked) Step(which, done);
    };
    const std::string temporary = path + ".tmp";
    step(ReplaceStep::OpenTemporary, false);
    Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC, "create");
    step(ReplaceStep::OpenTemporary, true);
    file.WriteAll(bytes, hooked);
    step(ReplaceStep::FlushTemporary, false);
    file.Sync();
    step(ReplaceStep::FlushTemporary, true);
    step(ReplaceStep::CloseTemporary, false);
    file.Close();
    step(ReplaceStep::CloseTemporary, true);
    return temporary;
}

}  // namespace

FileError::FileError(const std::string& operation, const std::string& path_, std::error_code reason_)
    : std::runtime_error(operation + " " + path_ + ": " + reason_.message()), path(path_), reason(reason_) {}

bool Exists(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw FileError("look for", path, LastError());
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    Descriptor file(path, O_RDONLY, "open");
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError("read", path, LastError());
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    file.Close();
    return bytes;
}

void WriteFromStart(const std::string& path, std::span<const std::uint8_t> bytes) {
    Descriptor file(path, O_RDWR | O_CREAT, "open");
    file.WriteAll(bytes, false);
    file.Close();
}

void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           const std::string& backupPath) {
    const std::string temporary = WriteBeside(path, bytes, true);
    if (!backupPath.empty() && Exists(path)) {
        Step(ReplaceStep::CopyToBackup, false);
        const std::string backupTemporary = WriteBeside(backupPath, ReadAll(path), false);
        Step(ReplaceStep::CopyToBackup, true);
        Step(ReplaceStep::RenameBackup, false);
        Rename(backupTemporary, backupPath);
        Step(ReplaceStep::RenameBackup, true);
    }
    Step(ReplaceStep::RenameOverTarget, false);
    Rename(temporary, path);
    Step(ReplaceStep::RenameOverTarget, true);
    Step(ReplaceStep::FlushFolder, false);
    SyncFolder(path);
    Step(ReplaceStep::FlushFolder, true);
}

void MoveFile(const std::string& path, const std::string& newPath) {
    Rename(path, newPath);
    SyncFolder(newPath);
}

std::string BackupPathOf(const std::string& path) { return path + ".bak"; }

std::string_view ReplaceStepName(ReplaceStep step) {
    switch (step) {
    case ReplaceStep::OpenTemporary: return "open temporary";
    case ReplaceStep::WriteTemporary: return "write temporary";
    case ReplaceStep::FlushTemporary: return "flush temporary";
    case ReplaceStep::CloseTemporary: return "close temporary";
    case ReplaceStep::CopyToBackup: return "copy to backup";
    case ReplaceStep::RenameBackup: return "rename backup";
    case ReplaceStep::RenameOverTarget: return "rename over target";
    case ReplaceStep::FlushFolder: return "flush folder";
    }
    return "?";
}

void SetReplaceStepHook(ReplaceStepHook hook) { Hook() = std::move(hook); }

}  // namespace Engine::Files
