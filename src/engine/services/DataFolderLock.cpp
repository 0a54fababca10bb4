/*
 * Tries once, without waiting, for an exclusive lock, and keeps the file descriptor open for as
 * long as the lock is held; closing it in the destructor gives the lock up.
 */
#include "engine/services/DataFolderLock.h"

#include "engine/files/OwnFile.h"
#include "platform/Files.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {

DataFolderLock::DataFolderLock(const std::string& folder) : path_(folder + "/" + FileName) {
    const int fd = Files::OpenOwnFile(path_, Files::OwnFileContent::Kept);
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        fd_ = fd;
        return;
    }
    // Taken before close, which may change errno.
    const std::error_code reason(errno, std::generic_category());
    ::close(fd);
    // Another holder is no error: fd_ stays -1.
    if (reason != std::errc::resource_unavailable_try_again && reason != std::errc::operation_would_block) {
        throw Files::FileError("lock", path_, reason);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace Engine
