/*
 * Holds one content folder for the whole program, "." until SetFolder is called, and joins
 * relative paths onto it by text alone, without touching the disk.
 */
#include "engine/content/ContentFolder.h"

#include <filesystem>

namespace Engine::Content {

namespace {
std::string& Stored() {
    static std::string folder = ".";
    return folder;
}
}  // namespace

const std::string& Folder() { return Stored(); }
void SetFolder(std::string folder) { Stored() = std::move(folder); }
std::string PathInFolder(const std::string& relativePath) {
    return (std::filesystem::path(Stored()) / relativePath).lexically_normal().string();
}

}  // namespace Engine::Content
