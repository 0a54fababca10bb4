#pragma once
// Flushing a folder's entries to the disk: a file or folder made, renamed or removed in a folder
// survives a power loss only once the folder itself has been flushed.

#include <functional>
#include <string>

namespace Engine::Files {

/// Flushes the folder (fsync on the folder). Throws FileError.
void SyncFolder(const std::string& folder);

/// Called with each folder SyncFolder has flushed, after the flush; tests use it to see which
/// folders were made durable. An empty function (the default) turns the hook off.
using FolderSyncHook = std::function<void(const std::string& folder)>;
void SetFolderSyncHook(FolderSyncHook hook);

}  // namespace Engine::Files
