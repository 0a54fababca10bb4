#pragma once
// A content file as read: its parsed document and where each of its values stands.

#include "engine/content/JsonLines.h"
#include "engine/content/JsonValues.h"

#include <string>

namespace Engine::Content {

struct SourceFile {
    std::string id;       // the path relative to the content folder
    std::string display;  // the path messages name
    Json document;
    JsonLineMap lines;

    /// The line where `value` (a value of `document`) starts; 0 for a value from elsewhere.
    int LineOf(const Json& value) const {
        auto it = lines.find(&value);
        return it == lines.end() ? 0 : it->second;
    }
};

}  // namespace Engine::Content
