#pragma once
// The folder the content was last loaded from, for files that content names by a path relative to
// it (pictures). Content loading sets it before it reads any object.

#include <string>

namespace Engine::Content {

const std::string& Folder();
void SetFolder(std::string folder);
/// The path of a file named relative to the content folder.
std::string PathInFolder(const std::string& relativePath);

}  // namespace Engine::Content
