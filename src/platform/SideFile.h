#pragma once
// The side file's text: a small JSON object with a whole "version" number of at least 1 and the game's
// other fields beside it, e.g. {"version": 1, "notation": "letters"}. Every field is kept as the
// JSON text it was read as, so that fields this build does not know are written back as they came.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::SideFile {

/// Bytes that are not a side file; what() says why in a few words ("not JSON: ...", "no version").
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The fields besides the version, by name.
class Fields {
public:
    /// The field as a number, a text or a flag; nothing when it is missing or of another kind.
    std::optional<double> Number(std::string_view name) const;
    std::optional<std::string> Text(std::string_view name) const;
    std::optional<bool> Flag(std::string_view name) const;
    /// The field as an object whose members are fields in turn; nothing when it is missing or of
    /// another kind. A game feature keeps its several values under one name this way.
    std::optional<Fields> Object(std::string_view name) const;
    void SetNumber(const std::string& name, double value);
    void SetText(const std::string& name, std::string_view value);
    void SetFlag(const std::string& name, bool value);
    void SetObject(const std::string& name, const Fields& value);
    bool Has(std::string_view name) const { return json_.contains(name); }
    void Remove(std::string_view name);
    /// A field under another name (an upgrade that renames one); nothing when it is missing.
    void Rename(std::string_view from, const std::string& to);
    std::size_t Count() const { return json_.size(); }
    bool operator==(const Fields&) const = default;

private:
    friend struct Codec;
    std::map<std::string, std::string, std::less<>> json_;  // name → the value as compact JSON
};

struct Content {
    int version = 1;
    Fields fields;
    bool operator==(const Content&) const = default;
};

/// Throws FormatError: not UTF-8 JSON, values nested more than 64 deep, not an object, no
/// "version", or a version that is not a whole number from 1 to 2^31 - 1.
Content Parse(std::span<const std::uint8_t> bytes);
/// The object with "version" first and the fields by name, one to a line.
std::vector<std::uint8_t> Write(const Content& content);

}  // namespace Engine::SideFile
