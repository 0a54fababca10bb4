#pragma once
// The line of every value of a parsed JSON text, so that messages can point into the file.

#include "engine/content/JsonValues.h"

#include <string_view>
#include <unordered_map>

namespace Engine::Content {

/// Line numbers (from 1) by value: each value of `document`, which `text` parsed into (comments
/// allowed), maps to the line where it starts. Of a key given twice only the last counts, as in
/// the document.
using JsonLineMap = std::unordered_map<const Json*, int>;
JsonLineMap JsonLines(std::string_view text, const Json& document);

}  // namespace Engine::Content
