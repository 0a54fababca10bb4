#pragma once
// Reading the small value types from JSON, strictly: a value of the wrong kind is refused, never
// converted (a whole number is not a flag, a text is not a number).

#include "platform/Math.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine::Content {

using Json = nlohmann::json;

/// "a number", "a text (\"heavy\")", "a list of 2", ... for messages about what was found.
std::string DescribeJson(const Json& value);

/// Each returns false, leaving `out` unchanged, when the value is not of the kind named in the
/// matching constant below.
bool ReadBool(const Json& value, bool& out);
bool ReadInt(const Json& value, int& out);
bool ReadFloat(const Json& value, float& out);
bool ReadText(const Json& value, std::string& out);
bool ReadVector2(const Json& value, Vector2& out);
/// [x, y, z], or [x, y] with z = 0.
bool ReadVector3(const Json& value, Vector3& out);
/// [r, g, b], [r, g, b, a] with channels from 0 to 1, or "#rrggbb" / "#rrggbbaa".
bool ReadColor(const Json& value, Color& out);

inline constexpr const char* kBoolKind = "true or false";
inline constexpr const char* kIntKind = "a whole number (32-bit)";
inline constexpr const char* kFloatKind = "a number (32-bit float)";
inline constexpr const char* kTextKind = "a text";
inline constexpr const char* kOptionalTextKind = "a text or null";
inline constexpr const char* kVector2Kind = "[x, y]";
inline constexpr const char* kVector3Kind = "[x, y, z] or [x, y]";
inline constexpr const char* kColorKind = "[r, g, b], [r, g, b, a] (0 to 1) or \"#rrggbb\" / \"#rrggbbaa\"";

}  // namespace Engine::Content
