#pragma once
// One game per data folder: a running game holds a lock on the file "tarnbolt.lock" in its data
// folder, so that a second game started on the same folder stops before it touches the save, the
// backup, their temporary files or the log.

#include <string>

namespace Engine {

class DataFolderLock {
public:
    /// The lock file's name in the folder.
    static constexpr const char* FileName = "tarnbolt.lock";

    /// Tries to take the lock of folder (an existing folder) without waiting. The lock file is
    /// opened as a file of its own (Files::OpenOwnFile; it stays empty) and locked with flock, so
    /// the lock goes with the process: a game that dies, however it dies, leaves the folder free.
    /// The file is never removed, since removing it could let two games hold locks on two different
    /// files of that name. Throws Files::FileError when the lock file cannot be opened or locked
    /// for another reason than another holder.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Whether this object holds the lock; false when another holder (another game) has it.
    bool Held() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace Engine
