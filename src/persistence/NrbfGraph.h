#pragma once
// A stream as read, before it becomes records: every object with its id and the offset of its
// record, and the member values and array elements in one pool. Values that are records of their
// own (texts and objects written in place) are stored as references to those objects, so an
// object written in place and one written later look the same from here on.
//
// A graph points into the bytes it was read from (texts are views of them): it is valid only
// while those bytes are.

#include "persistence/SaveClasses.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tarnbolt::Nrbf {

struct Value {
    enum class Kind : std::uint8_t { Primitive, Null, NullRun, Reference };
    Kind kind;
    /// Offset of the value in the file.
    std::uint32_t offset;
    /// Primitive: the raw bits (a Boolean as 0 or 1). Reference: the object id. NullRun: the count.
    std::uint32_t bits;
};

enum class ObjectKind : std::uint8_t { String, Record, List, RecordArray, ObjectArray };

struct Object {
    ObjectKind kind = ObjectKind::String;
    /// Record: its class. List and RecordArray: the element class.
    RecordClass recordClass = RecordClass::Data;
    std::int32_t id = 0;
    std::uint32_t offset = 0;
    /// Record and List: members in declaration order. Arrays: elements, null runs compressed.
    std::uint32_t firstValue = 0;
    std::uint32_t valueCount = 0;
    /// Arrays: their declared length.
    std::int32_t length = 0;
    /// Record and List: written with its layout (not as a ClassWithId), so that a ClassWithId may
    /// name it.
    bool layout = false;
    /// String: the UTF-8 text, a view of the stream's bytes.
    std::string_view text;
};

struct Graph {
    static constexpr std::uint32_t NoObject = std::numeric_limits<std::uint32_t>::max();

    std::int32_t rootId = 0;
    std::vector<Object> objects;
    /// The index in objects of each id up to denseIdLimit, or NoObject. Writers number objects
    /// from 1 up, so this table is all a save needs; larger ids go to sparseIndexById.
    std::vector<std::uint32_t> indexById;
    std::unordered_map<std::int32_t, std::uint32_t> sparseIndexById;
    std::size_t denseIdLimit = 0;
    std::vector<Value> values;
    /// Offset just past the MessageEnd record; the bytes after it are not part of the stream.
    std::size_t streamEnd = 0;

    const Object* Find(std::int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) < denseIdLimit) {
            const std::size_t at = static_cast<std::size_t>(id);
            return at < indexById.size() && indexById[at] != NoObject ? &objects[indexById[at]] : nullptr;
        }
        auto found = sparseIndexById.find(id);
        return found == sparseIndexById.end() ? nullptr : &objects[found->second];
    }
};

}  // namespace Tarnbolt::Nrbf

namespace Tarnbolt::Nrbf {

/// "a Tarnbolt.TankData", "a list of Tarnbolt.TargetData", "a text", ... for messages.
std::string DescribeObject(const Object& object);

}  // namespace Tarnbolt::Nrbf
