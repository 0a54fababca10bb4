/*
 * Converts a save's records to JSON and back. Writer and Reader both walk a record through
 * RecordLayout<R>::Visit, so the field names come from one place and the C++ type of each field
 * picks its conversion. Each keeps a single id table for the whole save, which is how an object
 * shared between entries becomes a reference and then one shared object again. References only
 * point backwards, so ToJson and FromJson must visit the four entries in the same order.
 */
#include "SaveJson.h"

#include "persistence/SaveClasses.h"
#include "persistence/SaveLayout.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <stdexcept>
#include <type_traits>

namespace Tarnbolt::SaveTool {
namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so 1.2f shows as 1.2.
Json FloatToJson(float value) {
    // JSON has no numbers for these values, so they become the three strings that Reader::Field
    // accepts for a float.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    const double shortest = std::strtod(std::string(text, end).c_str(), nullptr);
    // The JSON number is a double, so the short form is kept only if it narrows back to the same
    // float. Plain widening is exact but would show 1.2f as 1.2000000476837158.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// Turns records into JSON and remembers by address which ones it has written. One Writer must
// serve the whole save, or shared records would be written out twice.
class Writer {
public:
    template <class R>
    Json Record(const std::shared_ptr<R>& record) {
        if (!record) return nullptr;
        // Ids count up from 1 in the order records are first met. The record is entered before its
        // fields are visited, so one that leads back to itself ends in a $ref instead of endless
        // recursion.
        auto [found, added] = ids.emplace(record.get(), static_cast<int>(ids.size()) + 1);
        if (!added) return Json{{"$ref", found->second}};
        Json json{{"$id", found->second}};
        RecordLayout<R>::Visit(*record, [&](std::string_view name, const auto& field) {
            json[std::string(name)] = Field(field);
        });
        return json;
    }

    template <class R>
    Json List(const std::vector<std::shared_ptr<R>>& list) {
        Json json = Json::array();
        for (const auto& element : list) json.push_back(Record(element));
        return json;
    }

private:
    // Chooses the conversion at compile time. A type that matches none of the tests is taken for a
    // list of records and fails to compile if it is not one.
    template <class F>
    Json Field(const F& field) {
        if constexpr (std::is_same_v<F, float>) return FloatToJson(field);
        else if constexpr (std::is_same_v<F, std::optional<std::string>>) return field ? Json(*field) : Json(nullptr);
        else if constexpr (IsSharedRecord<F>::value) return Record(field);
        else if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, std::int32_t>) return field;
        else return List(field);
    }

    std::map<const void*, int> ids;
};

// Rebuilds records from JSON and checks them strictly. The where argument grows on the way down,
// as in "tankData[2]", so that an error names the exact place.
class Reader {
public:
    template <class R>
    std::shared_ptr<R> Record(const Json& json, const std::string& where) {
        if (json.is_null()) return nullptr;
        if (!json.is_object()) Fail(where, "a record (an object) or null is expected");
        if (json.contains("$ref")) {
            if (json.size() != 1 || !json["$ref"].is_number_integer()) Fail(where, "a reference is {\"$ref\": n} alone");
            auto found = ids.find(json["$ref"].get<std::int64_t>());
            if (found == ids.end()) Fail(where, "$ref " + json["$ref"].dump() + " names no record written before it");
            // The cast below checks nothing, because the table holds shared_ptr<void>. This
            // comparison is what keeps a record of one class from being used as another.
            if (found->second.recordClass != RecordClassOf<R>()) {
                Fail(where, "$ref " + json["$ref"].dump() + " names a record of another class");
            }
            return std::static_pointer_cast<R>(found->second.record);
        }
        auto record = std::make_shared<R>();
        std::size_t fields = 0;
        // An $id is optional; a record without one loads normally but cannot be referred to.
        if (json.contains("$id")) {
            if (!json["$id"].is_number_integer()) Fail(where, "$id must be a whole number");
            // Entered before the fields are read, so that a nested field can already refer to this
            // record, as Writer allows.
            if (!ids.emplace(json["$id"].get<std::int64_t>(), Known{RecordClassOf<R>(), record}).second) {
                Fail(where, "$id " + json["$id"].dump() + " is given twice");
            }
            ++fields;
        }
        RecordLayout<R>::Visit(*record, [&](std::string_view name, auto& field) {
            const std::string key(name);
            if (!json.contains(key)) Fail(where, "the field " + key + " is missing");
            Field(json[key], field, where + "." + key);
            ++fields;
        });
        // Every layout field was found above, so a differing count means the JSON has extra keys.
        // With three fields and an $id the count is 4, and a size of 5 means one unknown key. The
        // second walk only serves to name it.
        if (fields != json.size()) {
            for (const auto& item : json.items()) {
                const std::string& key = item.key();
                bool known = key == "$id";
                RecordLayout<R>::Visit(*record, [&](std::string_view name, auto&) { known = known || key == name; });
                if (!known) Fail(where, "there is no field " + key + " in " + std::string(RecordLayout<R>::ClassName));
            }
        }
        return record;
    }

    template <class R>
    std::vector<std::shared_ptr<R>> List(const Json& json, const std::string& where) {
        if (!json.is_array()) Fail(where, "a list (an array) is expected");
        std::vector<std::shared_ptr<R>> list;
        for (std::size_t i = 0; i < json.size(); ++i) list.push_back(Record<R>(json[i], where + "[" + std::to_string(i) + "]"));
        return list;
    }

private:
    // The class is stored beside the pointer because shared_ptr<void> no longer tells the type.
    struct Known {
        RecordClass recordClass;
        std::shared_ptr<void> record;
    };

    // Always throws, so callers can carry on after a failed check without an else.
    [[noreturn]] static void Fail(const std::string& where, const std::string& problem) {
        throw std::runtime_error(where + ": " + problem);
    }

    template <class F>
    void Field(const Json& json, F& field, const std::string& where) {
        if constexpr (std::is_same_v<F, bool>) {
            if (!json.is_boolean()) Fail(where, "true or false is expected");
            field = json.get<bool>();
        } else if constexpr (std::is_same_v<F, std::int32_t>) {
            if (!json.is_number_integer()) Fail(where, "a whole number is expected");
            // Read as 64 bits first, so that 3000000000 is still intact when it is compared with
            // the 32-bit limits.
            const auto value = json.get<std::int64_t>();
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                Fail(where, "the number does not fit in 32 bits");
            }
            field = static_cast<std::int32_t>(value);
        } else if constexpr (std::is_same_v<F, float>) {
            if (json.is_string()) {
                const std::string text = json.get<std::string>();
                if (text == "NaN") field = std::numeric_limits<float>::quiet_NaN();
                else if (text == "Infinity") field = std::numeric_limits<float>::infinity();
                else if (text == "-Infinity") field = -std::numeric_limits<float>::infinity();
                else Fail(where, "a number, \"NaN\", \"Infinity\" or \"-Infinity\" is expected");
            } else {
                if (!json.is_number()) Fail(where, "a number is expected");
                field = static_cast<float>(json.get<double>());
            }
        } else if constexpr (std::is_same_v<F, std::optional<std::string>>) {
            if (json.is_null()) field = std::nullopt;
            else if (json.is_string()) field = json.get<std::string>();
            else Fail(where, "a text or null is expected");
        } else if constexpr (IsSharedRecord<F>::value) {
            field = Record<typename IsSharedRecord<F>::Record>(json, where);
        } else {
            field = List<typename IsRecordList<F>::Record>(json, where);
        }
    }

    std::map<std::int64_t, Known> ids;
};

// The key is tested first because operator[] on a const JSON object must not be given a missing
// key.
const Json& Entry(const Json& json, const char* name) {
    if (!json.is_object() || !json.contains(name)) throw std::runtime_error(std::string(name) + ": the entry is missing");
    return json[name];
}

}  // namespace

nlohmann::ordered_json ToJson(const SavePayload& save) {
    Writer writer;
    Json json;
    // The order decides where a shared record is spelled out: a tank in both lists is written in
    // full under tankData and as a $ref under hangarData.
    json["data"] = writer.Record(save.data);
    json["tankData"] = writer.List(save.tankData);
    json["hangarData"] = writer.List(save.hangarData);
    json["targetDriver"] = writer.Record(save.targetDriver);
    return json;
}

// Looks up just the four entries, so other top-level keys, such as the "problems" list that a dump
// may carry, are ignored.
SavePayload FromJson(const nlohmann::ordered_json& json) {
    Reader reader;
    SavePayload save;
    save.data = reader.Record<Data>(Entry(json, "data"), "data");
    save.tankData = reader.List<TankData>(Entry(json, "tankData"), "tankData");
    save.hangarData = reader.List<HangarData>(Entry(json, "hangarData"), "hangarData");
    save.targetDriver = reader.Record<TargetDriverData>(Entry(json, "targetDriver"), "targetDriver");
    return save;
}

}  // namespace Tarnbolt::SaveTool
