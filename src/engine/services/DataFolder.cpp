#include "engine/services/DataFolder.h"

#include "engine/files/FolderSync.h"
#include "platform/Application.h"
#include "platform/Files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Engine::Application {
namespace {

constexpr const char* GameFolderName = "tarnbolt";

struct DataFolderState {
    std::mutex mutex;
    std::string overridden;
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The entry's strings live in buffer, so pw_dir is copied into the returned string before
    // buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    throw std::runtime_error("No home folder: neither HOME nor the password database names one");
}

// The XDG base directory rules: $XDG_DATA_HOME if it is an absolute path, else ~/.local/share.
std::filesystem::path XdgDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg);
    return std::filesystem::path(HomeFolder()) / ".local" / "share";
}

// Creates each missing folder of the path, private to the user as the XDG rules ask. Each folder
// made here is flushed into its parent, so that a power loss cannot take the folder, and the save
// written into it, away again.
void CreateFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        struct stat existing {};
        if (stat(partial.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) continue;
        if (mkdir(partial.c_str(), S_IRWXU) != 0) {
            if (errno == EEXIST) continue;
            throw std::runtime_error("Cannot create the data folder " + partial.string() + ": " + std::strerror(errno));
        }
        try {
            Files::SyncFolder(partial.parent_path().string());
        } catch (const Files::FileError& error) {
            throw std::runtime_error("Cannot create the data folder " + partial.string() + ": " + error.what());
        }
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw std::runtime_error("The data folder " + folder.string() + " is not a folder");
    }
}

}  // namespace

void SetPersistentDataPath(const std::string& folder) {
    std::string absolute =
        folder.empty() ? std::string() : std::filesystem::absolute(folder).lexically_normal().string();
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    std::lock_guard lock(State().mutex);
    State().overridden = absolute;
}

std::string PersistentDataPath() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(State().mutex);
        folder = State().overridden.empty() ? (XdgDataFolder() / GameFolderName).lexically_normal()
                                            : std::filesystem::path(State().overridden);
    }
    CreateFolders(folder);
    return folder.string();
}

}  // namespace Engine::Application
