#include "platform/Files.h"

#include "engine/files/FolderSync.h"
#include "engine/files/OwnFile.h"
#include "engine/files/ReplaceSteps.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Engine::Files {
namespace {

ReplaceStepHook& Hook() {
    static ReplaceStepHook hook;
    return hook;
}

FolderSyncHook& SyncHook() {
    static FolderSyncHook hook;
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

#ifdef __EMSCRIPTEN__
// fsync does not reach the browser's IndexedDB: the page writes the folder there itself, after the
// call returns (web/runtime.js). Nothing in node, whose files are on the disk.
// clang-format off
EM_JS(void, WriteThroughToBrowserStore, (), {
    if (Module['tarnboltSync']) Module['tarnboltSync']();
});
// clang-format on
#endif

void SyncFolderOf(const std::string& path) { SyncFolder(FolderOf(path)); }

void Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) throw FileError("rename " + from + " to", to, LastError());
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Clears the name of a file to be written beside a target. What is there was left by a save that
// did not finish, or put there by someone else: a file or a link is removed (the link itself, not
// what it points to), a folder is moved aside, so that nothing of it is lost.
void ClearTemporaryName(const std::string& temporary) {
    if (!Occupied(temporary)) return;
    if (IsFolder(temporary)) {
        const std::string aside = MoveAside(temporary, ".obstacle");
        Log::Warning("A folder stood at " + temporary + ", where saves write their new content; it is kept as " +
                     aside);
        return;
    }
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) throw FileError("remove", temporary, LastError());
}

// Removes a file written beside a target when the replace fails; the failure already on its way
// is the one reported.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!kept_) ::unlink(path_.c_str());
    }
    const std::string& Path() const { return path_; }
    /// The file has been renamed into place: nothing to remove any more.
    void Keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

// Writes bytes to "<path>.tmp", flushed and closed, ready to be renamed over path. With `hooked`
// each step is reported to the hook; the backup's copy is written unhooked, as it is reported
// whole (CopyToBackup).
void WriteBeside(const TemporaryFile& temporary, std::span<const std::uint8_t> bytes, bool hooked) {
    const auto step = [hooked](ReplaceStep which, bool done) {
        if (hooked) Step(which, done);
    };
    step(ReplaceStep::OpenTemporary, false);
    ClearTemporaryName(temporary.Path());
    Descriptor file(temporary.Path(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, "create");
    step(ReplaceStep::OpenTemporary, true);
    file.WriteAll(bytes, hooked);
    step(ReplaceStep::FlushTemporary, false);
    file.Sync();
    step(ReplaceStep::FlushTemporary, true);
    step(ReplaceStep::CloseTemporary, false);
    file.Close();
    step(ReplaceStep::CloseTemporary, true);
}

// Makes room for the backup: a backup name held by something that rename cannot replace (a
// folder, mostly) is moved aside. Returns false, with a warning, when that fails too.
bool BackupNameUsable(const std::string& backupPath) {
    if (!Occupied(backupPath) || Exists(backupPath)) return true;
    struct stat info {};
    if (::lstat(backupPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return true;  // rename replaces the link
    try {
        const std::string aside = MoveAside(backupPath, ".obstacle");
        Log::Warning("Something other than a file stood at the backup " + backupPath + "; it is kept as " + aside);
        return true;
    } catch (const FileError& error) {
        Log::Warning("The save is written without a backup: " + std::string(error.what()));
        return false;
    }
}

// Copies the content path holds now to the backup. The backup is a second chance, not the save:
// when it cannot be written (a full disk, a backup name that cannot be cleared) the save goes on
// without it, with a warning, and the backup keeps what it held before.
void KeepAsBackup(const std::string& path, const std::string& backupPath) {
    try {
        if (!Exists(path) || !BackupNameUsable(backupPath)) return;
        Step(ReplaceStep::CopyToBackup, false);
        TemporaryFile backupTemporary(backupPath + ".tmp");
        WriteBeside(backupTemporary, ReadAll(path), false);
        Step(ReplaceStep::CopyToBackup, true);
        Step(ReplaceStep::RenameBackup, false);
        Rename(backupTemporary.Path(), backupPath);
        backupTemporary.Keep();
        Step(ReplaceStep::RenameBackup, true);
    } catch (const FileError& error) {
        Log::Warning("The save is written without a new backup: " + std::string(error.what()));
    }
}

// Rename replaces a file or a link at the target, not a folder: a folder standing there is moved
// aside, with everything in it, so that the save can take its name.
void MoveTargetObstacleAside(const std::string& path) {
    if (!IsFolder(path)) return;
    const std::string aside = MoveAside(path, ".obstacle");
    Log::Warning("A folder stood at " + path + ", where the save belongs; it is kept as " + aside);
}

// Clears a name for a new file of its own: a folder is moved aside, anything else (a link, a second
// name of another file, a FIFO) is removed; what a link leads to is never touched.
void ClearOwnFileName(const std::string& path, const struct stat& named) {
    if (S_ISDIR(named.st_mode)) {
        const std::string aside = MoveAside(path, ".obstacle");
        Log::Warning("A folder stood at " + path + "; it is kept as " + aside + " and a new file is made there");
        return;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileError("remove", path, LastError());
    const char* what = S_ISLNK(named.st_mode)   ? "a symbolic link"
                       : S_ISREG(named.st_mode) ? "a file with another name as well"
                                                : "something other than a file";
    Log::Warning(std::string("Removed ") + what + " at " + path + " and made a new file there");
}

}  // namespace

void SyncFolder(const std::string& folder) {
    Descriptor opened(folder, O_RDONLY | O_DIRECTORY, "open folder");
    opened.Sync();
    opened.Close();
#ifdef __EMSCRIPTEN__
    WriteThroughToBrowserStore();
#endif
    if (SyncHook()) SyncHook()(folder);
}

void SetFolderSyncHook(FolderSyncHook hook) { SyncHook() = std::move(hook); }

int OpenOwnFile(const std::string& path, OwnFileContent content) {
    // Non-blocking, so that a FIFO swapped in after the look cannot hold the open; regular files
    // ignore it.
    constexpr int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Each round either returns or changed the name; another program changing it back each time
    // is given up on after a few rounds.
    for (int round = 0; round < 4; ++round) {
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0) {
            if (errno != ENOENT) throw FileError("look for", path, LastError());
            const int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) return fd;
            if (errno == EEXIST) continue;
            throw FileError("create", path, LastError());
        }
        if (!S_ISREG(named.st_mode) || named.st_nlink != 1) {
            ClearOwnFileName(path, named);
            continue;
        }
        const int fd = ::open(path.c_str(), flags);
        if (fd < 0) {
            if (errno == ENOENT || errno == ELOOP || errno == ENXIO) continue;  // changed since the look
            throw FileError("open", path, LastError());
        }
        struct stat opened {};
        const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1 &&
                          opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
        if (same && (content == OwnFileContent::Kept || ::ftruncate(fd, 0) == 0)) return fd;
        const std::error_code reason = LastError();
        ::close(fd);
        if (!same) continue;
        throw FileError("empty", path, reason);
    }
    throw FileError("open", path, std::make_error_code(std::errc::resource_unavailable_try_again),
                    "what stands at its name keeps changing");
}

FileError::FileError(const std::string& operation, const std::string& path_, std::error_code reason_)
    : FileError(operation, path_, reason_, reason_.message()) {}

FileError::FileError(const std::string& operation, const std::string& path_, std::error_code reason_,
                     const std::string& explanation)
    : std::runtime_error(operation + " " + path_ + ": " + explanation), path(path_), reason(reason_) {}

bool Exists(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw FileError("look for", path, LastError());
}

bool Occupied(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw FileError("look for", path, LastError());
}

std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; regular files ignore it.
    Descriptor file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, "open");
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) throw FileError("read", path, LastError());
    if (!S_ISREG(info.st_mode)) {
        throw FileError("read", path, std::make_error_code(std::errc::invalid_argument), "it is not a regular file");
    }
    const auto tooLarge = [&] {
        return FileError("read", path, std::make_error_code(std::errc::file_too_large),
                         "it has more than the " + std::to_string(maxBytes) + " bytes it may have");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) throw tooLarge();
    // The size is only a hint (the file may change while it is read): at most maxBytes + 1 bytes
    // are read, enough to tell a file past the cap.
    const std::size_t limit = maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1;
    std::vector<std::uint8_t> bytes(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), limit));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() >= limit) break;
            bytes.resize(std::min<std::size_t>(limit, std::max<std::size_t>(bytes.size() * 2, 1 << 16)));
        }
        const ssize_t n = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError("read", path, LastError());
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    if (filled > maxBytes) throw tooLarge();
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
    TemporaryFile temporary(path + ".tmp");
    WriteBeside(temporary, bytes, true);
    if (!backupPath.empty()) KeepAsBackup(path, backupPath);
    MoveTargetObstacleAside(path);
    Step(ReplaceStep::RenameOverTarget, false);
    Rename(temporary.Path(), path);
    temporary.Keep();
    Step(ReplaceStep::RenameOverTarget, true);
    Step(ReplaceStep::FlushFolder, false);
    SyncFolderOf(path);
    Step(ReplaceStep::FlushFolder, true);
}

void MoveFile(const std::string& path, const std::string& newPath) {
    Rename(path, newPath);
    SyncFolderOf(newPath);
}

// Renames `from` to `to` unless `to` exists. Fails with EINVAL where the file system cannot say
// (the browser's file systems have no such rename).
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
    (void)from;
    (void)to;
    errno = EINVAL;
    return false;
#else
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#endif
}

std::string MoveAside(const std::string& path, const std::string& suffix) {
    for (int n = 1;; ++n) {
        const std::string aside = path + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (RenameWithoutReplacing(path, aside)) {
            SyncFolderOf(aside);
            return aside;
        }
        if (errno == EEXIST) continue;
        // File systems without the no-replace rename: look first, then rename.
        if (errno == EINVAL) {
            if (Occupied(aside)) continue;
            MoveFile(path, aside);
            return aside;
        }
        throw FileError("move " + path + " to", aside, LastError());
    }
}

std::string BackupPathOf(const std::string& path) { return path + ".bak"; }

std::string_view ReplaceStepName(ReplaceStep step) {
    switch (step) {
        case ReplaceStep::OpenTemporary:
            return "open temporary";
        case ReplaceStep::WriteTemporary:
            return "write temporary";
        case ReplaceStep::FlushTemporary:
            return "flush temporary";
        case ReplaceStep::CloseTemporary:
            return "close temporary";
        case ReplaceStep::CopyToBackup:
            return "copy to backup";
        case ReplaceStep::RenameBackup:
            return "rename backup";
        case ReplaceStep::RenameOverTarget:
            return "rename over target";
        case ReplaceStep::FlushFolder:
            return "flush folder";
    }
    return "?";
}

void SetReplaceStepHook(ReplaceStepHook hook) { Hook() = std::move(hook); }

}  // namespace Engine::Files
