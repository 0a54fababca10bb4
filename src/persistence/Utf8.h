#pragma once
// Texts of a save are UTF-8; these keep them well-formed.

#include <string>
#include <string_view>

namespace Tarnbolt {

/// No overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

/// text with every byte that starts no well-formed sequence replaced by U+FFFD, as .NET does.
std::string ToValidUtf8(std::string_view text);

}  // namespace Tarnbolt
