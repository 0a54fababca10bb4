/*
 * Turns a JSON object with a version into fields and back. Parse checks the whole document, takes
 * the version out and keeps the other members as JSON text by name; the typed getters parse one
 * member's text when asked, and the setters write text back. Write joins these texts again, so a
 * member that no getter knows still passes from Parse to Write.
 */
#include "platform/SideFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Engine::SideFile {

// Opens the json_ map of Fields to the free functions below, which are not members.
struct Codec {
    static auto& Json(Fields& fields) { return fields.json_; }
    static const auto& Json(const Fields& fields) { return fields.json_; }
};

namespace {

using Json = nlohmann::json;

constexpr int kMaxDepth = 64;

// Parses afresh on each call and hands out a copy, so changing the result does not change the
// field. A name that is not stored gives nothing; the getters give nothing for a wrong type too.
std::optional<Json> Value(const Fields& fields, std::string_view name) {
    const auto& stored = Codec::Json(fields);
    const auto found = stored.find(name);
    if (found == stored.end()) return std::nullopt;
    return Json::parse(found->second);
}

void Store(Fields& fields, const std::string& name, const Json& value) { Codec::Json(fields)[name] = value.dump(); }

}  // namespace

std::optional<double> Fields::Number(std::string_view name) const {
    const auto value = Value(*this, name);
    return value && value->is_number() ? std::optional(value->get<double>()) : std::nullopt;
}

std::optional<std::string> Fields::Text(std::string_view name) const {
    const auto value = Value(*this, name);
    return value && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
}

std::optional<bool> Fields::Flag(std::string_view name) const {
    const auto value = Value(*this, name);
    return value && value->is_boolean() ? std::optional(value->get<bool>()) : std::nullopt;
}

std::optional<Fields> Fields::Object(std::string_view name) const {
    const auto value = Value(*this, name);
    if (!value || !value->is_object()) return std::nullopt;
    Fields members;
    // The result is a copy: a change to it reaches these fields only through SetObject.
    for (const auto& [member, memberValue] : value->items()) members.json_[member] = memberValue.dump();
    return members;
}

void Fields::SetNumber(const std::string& name, double value) {
    // A whole number is written as one (12, not 12.0); both read back as the same number.
    constexpr double exactWholeNumbers = 9007199254740992.0;  // 2^53
    // NaN fails the first test and infinity the second, so the cast only sees values that fit.
    if (std::trunc(value) == value && std::fabs(value) <= exactWholeNumbers) {
        Store(*this, name, static_cast<std::int64_t>(value));
    } else {
        Store(*this, name, value);
    }
}

void Fields::SetText(const std::string& name, std::string_view value) { Store(*this, name, std::string(value)); }
void Fields::SetFlag(const std::string& name, bool value) { Store(*this, name, value); }

void Fields::SetObject(const std::string& name, const Fields& value) {
    Json members = Json::object();
    for (const auto& [member, memberValue] : value.json_) members[member] = Json::parse(memberValue);
    Store(*this, name, members);
}

void Fields::Remove(std::string_view name) {
    if (const auto found = json_.find(name); found != json_.end()) json_.erase(found);
}

void Fields::Rename(std::string_view from, const std::string& to) {
    const auto found = json_.find(from);
    if (found == json_.end()) return;
    // Taken out before the erase frees it. A value already stored under the new name is replaced.
    std::string value = std::move(found->second);
    json_.erase(found);
    json_[to] = std::move(value);
}

Content Parse(std::span<const std::uint8_t> bytes) {
    Json document;
    try {
        // Deeper values are refused as they are read: writing and freeing a value walk it recursively.
        document = Json::parse(bytes.begin(), bytes.end(), [](int depth, Json::parse_event_t, Json&) {
            // FormatError goes past the catch below, which rewords the library's syntax errors.
            if (depth > kMaxDepth) throw FormatError("values nested more than " + std::to_string(kMaxDepth) + " deep");
            return true;
        });
    } catch (const Json::parse_error& error) {
        throw FormatError(std::string("not JSON: ") + error.what());
    }
    if (!document.is_object()) throw FormatError("not a JSON object");
    const auto version = document.find("version");
    if (version == document.end()) throw FormatError("no version");
    // 1.0 is refused as it is not an integer, and 2147483648 is one too many. An unsigned value
    // from 2^63 up turns negative in the conversion and fails the first comparison.
    if (!version->is_number_integer() || version->get<std::int64_t>() < 1 ||
        version->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        throw FormatError("the version is not a whole number from 1, but " + version->dump());
    }
    Content content;
    content.version = version->get<int>();
    for (const auto& [name, value] : document.items()) {
        // Write puts the version in itself, so keeping it here would give it twice.
        if (name != "version") Codec::Json(content.fields)[name] = value.dump();
    }
    return content;
}

std::vector<std::uint8_t> Write(const Content& content) {
    std::string text = "{\n  \"version\": " + std::to_string(content.version);
    // The version comes first, so each field can start with a comma. The name is dumped for its
    // quotes and escapes, while the value is JSON text already: name a with value 12 gives "a":
    // 12.
    for (const auto& [name, value] : Codec::Json(content.fields)) text += ",\n  " + Json(name).dump() + ": " + value;
    text += "\n}\n";
    return {text.begin(), text.end()};
}

}  // namespace Engine::SideFile
