/*
 * Reads a save stream in one forward pass and turns it into a Graph. After the header, records are
 * taken until MessageEnd; ReadObject handles those that define objects, ReadValue handles member
 * values and array elements, and the two call each other for objects written in place. Define
 * registers an object before its contents are read, and Store puts its finished values into the
 * shared pool. References may point forward, so they are checked after the last record. A failed
 * check throws SaveFormatError with a byte offset, so the caller gets a complete graph or none.
 */
#include "persistence/NrbfParser.h"

#include "persistence/ByteReader.h"
#include "persistence/NrbfFormat.h"
#include "persistence/SaveFormatError.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace Tarnbolt::Nrbf {
namespace {

// A class name from the stream may be 64 KiB of anything; messages show its start.
std::string Quoted(std::string_view text) {
    constexpr std::size_t shown = 100;
    std::string quoted = "\"";
    quoted.append(text.substr(0, shown));
    if (text.size() > shown) quoted.append("...");
    return quoted.append("\"");
}

// Callers pass known record types only, since ReadObject throws on other numbers first, so the
// name is not empty. Type 9 gives "a MemberReference record (type 9)".
std::string RecordDescription(std::uint8_t type) {
    std::string_view name = RecordTypeName(type);
    return "a " + std::string(name) + " record (type " + std::to_string(type) + ")";
}

// What a ClassWithId takes over from an earlier class record. The two fields together select the
// member list in MembersOf; for a list, recordClass is the class of its elements.
struct ClassMetadata {
    ObjectKind kind;
    RecordClass recordClass;
};

// A member's type as the stream's MemberTypeInfo gives it.
struct MemberType {
    std::uint8_t binaryType = 0;
    // Set for Primitive and PrimitiveArray; stays 0 for the other binary types.
    std::uint8_t primitive = 0;
    // Set for Class and SystemClass; stays empty for the other binary types.
    std::string_view className;
};

// The type found in the stream, for error messages. A primitive number without a name is shown as
// a number, so 4 becomes "primitive type 4". The default case gets a name as well, because
// ReadMemberType has already refused numbers above 7.
std::string Describe(const MemberType& type) {
    switch (static_cast<BinaryType>(type.binaryType)) {
    case BinaryType::Primitive: {
        std::string_view name = PrimitiveTypeName(type.primitive);
        return name.empty() ? "primitive type " + std::to_string(type.primitive) : std::string(name);
    }
    case BinaryType::Class: return "class " + Quoted(type.className);
    case BinaryType::SystemClass: return "system class " + Quoted(type.className);
    case BinaryType::PrimitiveArray: return "array of primitive type " + std::to_string(type.primitive);
    default: return std::string(BinaryTypeName(type.binaryType));
    }
}

// The type a member should have, worded like the overload above so that the two halves of a
// mismatch message can be compared. A list's class name includes the library name, which may
// differ between saves, so a placeholder stands in for it.
std::string Describe(const MemberLayout& member) {
    switch (member.kind) {
    case MemberKind::Boolean: return "Boolean";
    case MemberKind::Single: return "Single";
    case MemberKind::Int32: return "Int32";
    case MemberKind::String: return "String";
    case MemberKind::Record: return "class " + Quoted(LayoutOf(member.target).className);
    case MemberKind::List: return "system class " + Quoted(ListClassName(member.target, "<library>"));
    }
    return {};
}

bool IsPrimitive(const MemberType& type, PrimitiveType primitive) {
    return type.binaryType == static_cast<std::uint8_t>(BinaryType::Primitive) &&
           type.primitive == static_cast<std::uint8_t>(primitive);
}

// Tells whether a declared type is the one the layout asks for. A record's class name must be
// equal, while a list is compared by the element class found in its name, because the full name
// also carries a library name that is free to vary.
bool Matches(const MemberLayout& member, const MemberType& type) {
    switch (member.kind) {
    case MemberKind::Boolean: return IsPrimitive(type, PrimitiveType::Boolean);
    case MemberKind::Single: return IsPrimitive(type, PrimitiveType::Single);
    case MemberKind::Int32: return IsPrimitive(type, PrimitiveType::Int32);
    case MemberKind::String: return type.binaryType == static_cast<std::uint8_t>(BinaryType::String);
    case MemberKind::Record:
        return type.binaryType == static_cast<std::uint8_t>(BinaryType::Class) &&
               type.className == LayoutOf(member.target).className;
    case MemberKind::List:
        return type.binaryType == static_cast<std::uint8_t>(BinaryType::SystemClass) &&
               ListElementClassNamed(type.className) == member.target;
    }
    return false;
}

// The members a list has in the stream. _items is checked against the element class apart.
const std::vector<MemberLayout>& ListMembers() {
    // The order is that of the stream, and ReadClass and ReadMembers rely on it: index 0 is
    // _items, a reference with its own type check, and the entries after it are 32-bit primitives.
    // The kind given for _items is therefore not consulted.
    static const std::vector<MemberLayout> members{
        {"_items", MemberKind::Record},
        {"_size", MemberKind::Int32},
        {"_version", MemberKind::Int32},
    };
    return members;
}

// The members a class record has in the stream: a list's own, or its record class's layout.
const std::vector<MemberLayout>& MembersOf(const ClassMetadata& metadata) {
    return metadata.kind == ObjectKind::List ? ListMembers() : LayoutOf(metadata.recordClass).members;
}

// The most members of any class a save holds (HangarData's 15).
constexpr std::size_t MaxMembers = 16;

// Good for one stream: Parse moves the graph out when it is done, so a parser cannot be used
// again. Methods pass objects around by their index in graph.objects, because reading a nested
// object may make that vector reallocate and would invalidate a pointer or reference held across
// the read.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const SaveReadLimits& limits_) : in(bytes), limits(limits_) {
        // Pools sized from the file, so that they are not grown (and copied) while reading: a save
        // takes about 40 bytes per object and 10 per value. Only what is used is touched.
        graph.objects.reserve(bytes.size() / 24 + 16);
        // For a file of 24,000 bytes this makes room for 4,016 values, beside 1,016 objects and a
        // dense id limit of 24,016.
        graph.values.reserve(bytes.size() / 6 + 16);
        // Every object takes bytes of the file, so a dense numbering stays below its size.
        graph.denseIdLimit = bytes.size() + 16;
        graph.indexById.reserve(bytes.size() / 24 + 16);
    }

    Graph Parse() {
        // Objects and values keep their offsets in 32 bits, so maxFileBytes must not exceed what
        // 32 bits can hold.
        if (in.Remaining() > limits.maxFileBytes) {
            throw SaveFormatError(0, "the file has " + std::to_string(in.Remaining()) + " bytes, more than the " +
                                         std::to_string(limits.maxFileBytes) + " a save may have");
        }
        ReadHeader();
        for (;;) {
            const std::size_t offset = in.Offset();
            // Tested before the next read so that a file cut off between records is reported as
            // lacking its MessageEnd, not as a failed read of a record type.
            if (in.Remaining() == 0) throw SaveFormatError(offset, "the stream ends without a MessageEnd record");
            const std::uint8_t type = NextRecordType();
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            // Objects at this level have depth 0. The returned id is not needed here, only whether
            // the record defined an object at all; a loose ObjectNull or MemberReference, for
            // example, did not.
            if (!ReadObject(type, offset, 0)) {
                throw SaveFormatError(offset, RecordDescription(type) + " is not expected between objects");
            }
        }
        graph.streamEnd = in.Offset();
        // References cannot be judged earlier, because a member may name an object whose record
        // comes later in the stream.
        CheckReferences();
        CheckRoot();
        return std::move(graph);
    }

private:
    // The header is a type byte followed by four 32-bit numbers in fixed order: root id, header
    // id, major version, minor version. The version is judged before the root id, so a stream of
    // another version is reported as such.
    void ReadHeader() {
        const std::uint8_t type = in.U8("the header");
        if (type != static_cast<std::uint8_t>(RecordType::SerializationHeader)) {
            throw SaveFormatError(0, "the stream does not start with a SerializationHeader record (it starts with "
                                     "byte " + std::to_string(type) + ")");
        }
        rootIdOffset = in.Offset();
        graph.rootId = in.I32("the header");
        in.I32("the header");  // HeaderId: -1 from BinaryFormatter, read by nobody
        const std::size_t versionOffset = in.Offset();
        const std::int32_t major = in.I32("the header");
        const std::int32_t minor = in.I32("the header");
        if (major != MajorVersion || minor != MinorVersion) {
            throw SaveFormatError(versionOffset, "the header gives format version " + std::to_string(major) + "." +
                                                     std::to_string(minor) + ", not 1.0");
        }
        if (graph.rootId <= 0) {
            throw SaveFormatError(rootIdOffset, "the root id " + std::to_string(graph.rootId) + " is not positive");
        }
    }

    // Record types after the header are all read through here, so libraries, nulls, references and
    // the MessageEnd count towards the limit like objects do. A run of nulls counts once, whatever
    // its length. With a limit of 100, the 101st type byte throws.
    std::uint8_t NextRecordType() {
        if (++recordCount > limits.maxRecords) {
            throw SaveFormatError(in.Offset(), "the stream has more than the " + std::to_string(limits.maxRecords) +
                                                   " records a save may have");
        }
        return in.U8("a record type");
    }

    // The name is read only to get past it; the id is what later records use. The offset of the id
    // is kept for the message about a second declaration.
    void ReadLibrary() {
        const std::size_t idOffset = in.Offset();
        const std::int32_t id = in.I32("a BinaryLibrary record");
        in.String("a library name", limits.maxStringBytes);
        if (id <= 0) throw SaveFormatError(idOffset, "library id " + std::to_string(id) + " is not positive");
        // On a duplicate, emplace leaves the first entry untouched, so the lookup in the message
        // still gives the first declaration's offset.
        if (!libraries.emplace(id, idOffset).second) {
            throw SaveFormatError(idOffset, "library id " + std::to_string(id) + " is declared twice (first at byte " +
                                                std::to_string(libraries[id]) + ")");
        }
    }

    void CheckLibrary(std::size_t offset, std::int32_t id) {
        if (!libraries.contains(id)) {
            throw SaveFormatError(offset, "library id " + std::to_string(id) + " is used before it is declared");
        }
    }

    // Registers a new object under id and returns its index in graph.objects. Callers do this
    // before they read the contents, so objects nested inside can already refer to this one, and
    // an id used twice is caught even when the second use lies within the first object.
    std::uint32_t Define(std::int32_t id, std::size_t idOffset, std::size_t recordOffset, ObjectKind kind) {
        if (id <= 0) throw SaveFormatError(idOffset, "object id " + std::to_string(id) + " is not positive");
        const auto index = static_cast<std::uint32_t>(graph.objects.size());
        if (const Object* existing = graph.Find(id)) {
            throw SaveFormatError(idOffset, "object id " + std::to_string(id) + " is defined twice (first at byte " +
                                                std::to_string(existing->offset) + ")");
        }
        // Ids past the limit go to the map, so a huge id cannot force a huge table: in a file of
        // 1,000 bytes the limit is 1,016, and id 2,000,000,000 costs one map entry where a table
        // would need about 8 GB.
        if (static_cast<std::size_t>(id) < graph.denseIdLimit) {
            const auto at = static_cast<std::size_t>(id);
            if (at >= graph.indexById.size()) {
                // Grows to at least the needed slot and otherwise doubles, which keeps repeated
                // copying cheap. With 8 slots, id 9 gives max(10, 16) = 16 slots, and id 20 gives
                // max(21, 16) = 21. Slots skipped over hold NoObject.
                graph.indexById.resize(std::max(at + 1, graph.indexById.size() * 2), Graph::NoObject);
            }
            graph.indexById[at] = index;
        } else {
            graph.sparseIndexById.emplace(id, index);
        }
        Object object;
        object.kind = kind;
        object.id = id;
        object.offset = static_cast<std::uint32_t>(recordOffset);
        graph.objects.push_back(std::move(object));
        return index;
    }

    // Reads a record that defines an object and returns its id; returns nothing for a record type
    // that defines no object (the caller knows where it stands and says what was wrong).
    std::optional<std::int32_t> ReadObject(std::uint8_t type, std::size_t offset, std::size_t depth) {
        switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryObjectString: {
            const std::size_t idOffset = in.Offset();
            const std::int32_t id = in.I32("a BinaryObjectString record");
            const std::uint32_t index = Define(id, idOffset, offset, ObjectKind::String);
            graph.objects[index].text = in.String("a text", limits.maxStringBytes);
            return id;
        }
        case RecordType::ClassWithMembersAndTypes: return ReadClass(offset, depth, false);
        // In a save, a system class has to be a list; ReadClass looks up its name as one and
        // refuses other names.
        case RecordType::SystemClassWithMembersAndTypes: return ReadClass(offset, depth, true);
        case RecordType::ClassWithId: return ReadClassWithId(offset, depth);
        case RecordType::BinaryArray: return ReadBinaryArray(offset, depth);
        case RecordType::ArraySingleObject: {
            const std::size_t idOffset = in.Offset();
            const std::int32_t id = in.I32("an ArraySingleObject record");
            const std::uint32_t index = Define(id, idOffset, offset, ObjectKind::ObjectArray);
            ReadElements(index, ReadLength(), depth);
            return id;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
            throw SaveFormatError(offset, RecordDescription(type) +
                                              " has no member types; a save's classes are written with them");
        // Listed one by one, with no default case, so that a number outside the enum leaves the
        // switch and is reported as unknown, while these known types are left to the caller's
        // message.
        case RecordType::SerializationHeader:
        case RecordType::MemberPrimitiveTyped:
        case RecordType::MemberReference:
        case RecordType::ObjectNull:
        case RecordType::MessageEnd:
        case RecordType::BinaryLibrary:
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleString:
        case RecordType::MethodCall:
        case RecordType::MethodReturn: return std::nullopt;
        }
        throw SaveFormatError(offset, "unknown record type " + std::to_string(type));
    }

    // A member value or an array element: a null, a null run (arrays only), a reference, or a
    // record written in place, possibly after the BinaryLibrary it needs.
    Value ReadValue(std::size_t depth, bool inArray) {
        // Only a BinaryLibrary goes round again. The offset is taken anew each time, so a value
        // that follows a library gets its own position and not the library's.
        for (;;) {
            const std::size_t offset = in.Offset();
            const auto at = static_cast<std::uint32_t>(offset);
            const std::uint8_t type = NextRecordType();
            switch (static_cast<RecordType>(type)) {
            case RecordType::ObjectNull: return {Value::Kind::Null, at, 0};
            case RecordType::MemberReference: {
                const std::int32_t id = in.I32("a MemberReference record");
                if (id <= 0) {
                    throw SaveFormatError(offset, "reference to object id " + std::to_string(id) + ", which is not positive");
                }
                return {Value::Kind::Reference, at, static_cast<std::uint32_t>(id)};
            }
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // Leaves the switch for the error below it. A member takes exactly one value, so a
                // run would put the members after it out of step.
                if (!inArray) break;
                const std::int32_t count = type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                               ? in.U8("an ObjectNullMultiple256 record")
                                               : in.I32("an ObjectNullMultiple record");
                // A count of 0 would fill no element, and a negative one would turn into a huge
                // number in the unsigned field: -1 would become 4,294,967,295.
                if (count < 1) {
                    throw SaveFormatError(offset, "a run of " + std::to_string(count) + " nulls is not a run");
                }
                return {Value::Kind::NullRun, at, static_cast<std::uint32_t>(count)};
            }
            case RecordType::BinaryLibrary: ReadLibrary(); continue;
            default: {
                // Each nested object adds several calls to the stack, so without a limit deep
                // nesting would exhaust it. With maxDepth 3, an object at depth 0 may contain
                // objects at depths 1, 2 and 3, and a record written inside the last one is
                // refused.
                if (depth >= limits.maxDepth) {
                    throw SaveFormatError(offset, "records are nested deeper than the " +
                                                      std::to_string(limits.maxDepth) + " levels a save may have");
                }
                if (std::optional<std::int32_t> id = ReadObject(type, offset, depth + 1)) {
                    return {Value::Kind::Reference, at, static_cast<std::uint32_t>(*id)};
                }
                break;
            }
            }
            throw SaveFormatError(offset, RecordDescription(type) + " is not expected as " +
                                              (inArray ? "an array element" : "a member value"));
        }
    }

    // Reads what follows a binary type byte in the stream: a primitive number, a class name, or a
    // class name and library id. The remaining types have nothing more to read. The byte itself is
    // passed in because a class record stores all its type bytes ahead of these details; offset
    // serves only the error message.
    MemberType ReadMemberType(std::uint8_t binaryType, std::size_t offset) {
        MemberType type;
        type.binaryType = binaryType;
        switch (static_cast<BinaryType>(binaryType)) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: type.primitive = in.U8("a member's primitive type"); break;
        case BinaryType::SystemClass: type.className = in.String("a member's class name", limits.maxStringBytes); break;
        case BinaryType::Class: {
            type.className = in.String("a member's class name", limits.maxStringBytes);
            // Taken in a statement of its own because the order in which arguments are evaluated
            // is unspecified; written beside the I32 call, it could give the position after the
            // id.
            const std::size_t libraryOffset = in.Offset();
            CheckLibrary(libraryOffset, in.I32("a member's library id"));
            break;
        }
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray: break;
        default: throw SaveFormatError(offset, "unknown member type " + std::to_string(binaryType));
        }
        return type;
    }

    // Reads a class record with its layout, in stream order: id, class name, member count, member
    // names, type bytes, type details, a library id unless it is a system class, then the values.
    // The layout must agree with the program's own in full, which is why ReadMembers can go by
    // MembersOf and needs nothing from the stream's types.
    std::int32_t ReadClass(std::size_t offset, std::size_t depth, bool system) {
        const std::size_t idOffset = in.Offset();
        const std::int32_t id = in.I32("a class record");
        const ObjectKind kind = system ? ObjectKind::List : ObjectKind::Record;
        const std::uint32_t index = Define(id, idOffset, offset, kind);

        const std::size_t nameOffset = in.Offset();
        const std::string_view name = in.String("a class name", limits.maxStringBytes);
        const std::optional<RecordClass> recordClass = system ? ListElementClassNamed(name) : RecordClassNamed(name);
        if (!recordClass) throw SaveFormatError(nameOffset, "unknown class " + Quoted(name));
        const ClassMetadata metadata{kind, *recordClass};
        const std::vector<MemberLayout>& members = MembersOf(metadata);
        const std::string shownName = system ? "the list of " + std::string(LayoutOf(*recordClass).className)
                                             : std::string(LayoutOf(*recordClass).className);

        const std::size_t countOffset = in.Offset();
        const std::int32_t count = in.I32("a member count");
        if (count < 0 || static_cast<std::size_t>(count) != members.size()) {
            throw SaveFormatError(countOffset, shownName + " is written with " + std::to_string(count) +
                                                   " members, but it has " + std::to_string(members.size()));
        }
        // The order matters as well as the names, because values are stored by position and carry
        // no name of their own.
        for (const MemberLayout& member : members) {
            const std::size_t memberOffset = in.Offset();
            const std::string_view memberName = in.String("a member name", limits.maxStringBytes);
            if (memberName != member.name) {
                throw SaveFormatError(memberOffset, "a member of " + shownName + " is named " + Quoted(memberName) +
                                                        " where " + Quoted(member.name) + " is expected");
            }
        }
        // Has MaxMembers slots, as does the array in ReadMembers, while the loops run to
        // members.size(); a class that outgrows 16 members needs MaxMembers raised with it.
        std::array<std::uint8_t, MaxMembers> binaryTypes{};
        // Needs a loop of its own, since the type bytes all come before the first type detail. A
        // String member followed by a Class member is written as 1, 4, and then the class name and
        // library id of the second.
        for (std::size_t i = 0; i < members.size(); ++i) binaryTypes[i] = in.U8("the member types");
        for (std::size_t i = 0; i < members.size(); ++i) {
            const std::size_t typeOffset = in.Offset();
            const MemberType type = ReadMemberType(binaryTypes[i], typeOffset);
            // The first member of a list is _items, whose type depends on the element class, so it
            // is compared with that class's array name and not with the fixed list layout.
            const bool matches = system && i == 0
                                     ? type.binaryType == static_cast<std::uint8_t>(BinaryType::Class) &&
                                           type.className == ArrayClassName(*recordClass)
                                     : Matches(members[i], type);
            if (!matches) {
                const std::string expected = system && i == 0 ? "class " + Quoted(ArrayClassName(*recordClass))
                                                              : Describe(members[i]);
                throw SaveFormatError(typeOffset, "member " + std::string(members[i].name) + " of " + shownName +
                                                      " is written as " + Describe(type) + ", but it is " + expected);
            }
        }
        if (!system) {
            const std::size_t libraryOffset = in.Offset();
            CheckLibrary(libraryOffset, in.I32("a class record's library id"));
        }
        // Set once the layout has passed its checks but before the values are read, because an
        // object nested in those values may be a ClassWithId that names this one.
        graph.objects[index].layout = true;
        ReadMembers(index, metadata, depth);
        return id;
    }

    // Reads an object that has only values of its own and borrows its layout from an earlier
    // object. That object must have been written with a layout itself: one that came from a
    // ClassWithId keeps layout false and cannot be named in turn.
    std::int32_t ReadClassWithId(std::size_t offset, std::size_t depth) {
        const std::size_t idOffset = in.Offset();
        const std::int32_t id = in.I32("a ClassWithId record");
        const std::size_t metadataOffset = in.Offset();
        const std::int32_t metadataId = in.I32("a ClassWithId record");
        const Object* layout = graph.Find(metadataId);
        if (!layout || !layout->layout) {
            throw SaveFormatError(metadataOffset, "ClassWithId names object " + std::to_string(metadataId) +
                                                      " for its layout, which is no earlier class record");
        }
        // Copied out before Define, which may reallocate graph.objects and leave the layout
        // pointer dangling.
        const ClassMetadata metadata{layout->kind, layout->recordClass};
        const std::uint32_t index = Define(id, idOffset, offset, metadata.kind);
        ReadMembers(index, metadata, depth);
        return id;
    }

    // Reads one value per member in layout order, for records and lists alike, and stores them
    // under the object at index.
    void ReadMembers(std::uint32_t index, const ClassMetadata& metadata, std::size_t depth) {
        graph.objects[index].recordClass = metadata.recordClass;
        const std::vector<MemberLayout>& members = MembersOf(metadata);
        // Members written in place add their own values to the pool; this object's values are
        // gathered apart so that they stay together.
        std::array<Value, MaxMembers> values;
        for (std::size_t i = 0; i < members.size(); ++i) {
            // Primitives stand in the stream as bare bytes without a record type, so the choice
            // must be right or the reader loses its place. In a list everything after _items is
            // primitive; in a record the member's kind decides. Texts, records and lists go
            // through ReadValue, which may descend into further objects.
            const bool primitive = metadata.kind == ObjectKind::List ? i > 0
                                                                     : members[i].kind == MemberKind::Boolean ||
                                                                           members[i].kind == MemberKind::Single ||
                                                                           members[i].kind == MemberKind::Int32;
            values[i] = primitive ? ReadPrimitive(members[i]) : ReadValue(depth, false);
        }
        Store(index, std::span<const Value>(values.data(), members.size()));
    }

    // Single and Int32 both take four bytes and are kept as raw bits, so a Single of 1.0 is stored
    // as 0x3F800000; whoever reads the graph must interpret them by the member's kind. A Boolean
    // takes one byte.
    Value ReadPrimitive(const MemberLayout& member) {
        const auto at = static_cast<std::uint32_t>(in.Offset());
        if (member.kind == MemberKind::Boolean) {
            const std::uint8_t value = in.U8("a Boolean member");
            if (value > 1) {
                throw SaveFormatError(at, "Boolean member " + std::string(member.name) + " holds " +
                                              std::to_string(value) + ", not 0 or 1");
            }
            return {Value::Kind::Primitive, at, value};
        }
        return {Value::Kind::Primitive, at, in.Bits32("a primitive member")};
    }

    // Zero is allowed, and so is a length equal to maxArrayLength. The sign is tested before the
    // conversion to size_t, where a negative length would become a huge one.
    std::int32_t ReadLength() {
        const std::size_t offset = in.Offset();
        const std::int32_t length = in.I32("an array length");
        if (length < 0) throw SaveFormatError(offset, "array length " + std::to_string(length) + " is negative");
        const auto size = static_cast<std::size_t>(length);
        if (size > limits.maxArrayLength) {
            throw SaveFormatError(offset, "array length " + std::to_string(length) + " is more than the " +
                                              std::to_string(limits.maxArrayLength) + " a save allows");
        }
        // A declared length costs nothing: runs of nulls cover any length in a few bytes, and the
        // elements are stored as they arrive (each present one takes bytes of the file).
        return length;
    }

    // The element type comes after the id and the shape, so the object is defined as a RecordArray
    // first and turned into an ObjectArray if the elements prove to be of type Object.
    std::int32_t ReadBinaryArray(std::size_t offset, std::size_t depth) {
        const std::size_t idOffset = in.Offset();
        const std::int32_t id = in.I32("a BinaryArray record");
        const std::uint32_t index = Define(id, idOffset, offset, ObjectKind::RecordArray);
        const std::size_t shapeOffset = in.Offset();
        const std::uint8_t arrayType = in.U8("a BinaryArray record");
        if (arrayType != SingleArray) {
            throw SaveFormatError(shapeOffset, "array type " + std::to_string(arrayType) +
                                                   " is not a one-dimensional array starting at 0");
        }
        const std::int32_t rank = in.I32("a BinaryArray record");
        // The rank starts one byte after the array type, hence the offset plus 1.
        if (rank != 1) throw SaveFormatError(shapeOffset + 1, "array of rank " + std::to_string(rank) + ", not 1");
        const std::int32_t length = ReadLength();
        const std::size_t typeOffset = in.Offset();
        const MemberType type = ReadMemberType(in.U8("a BinaryArray record"), typeOffset);
        if (type.binaryType == static_cast<std::uint8_t>(BinaryType::Object)) {
            graph.objects[index].kind = ObjectKind::ObjectArray;
        } else {
            std::optional<RecordClass> element = type.binaryType == static_cast<std::uint8_t>(BinaryType::Class)
                                                     ? RecordClassNamed(type.className)
                                                     : std::nullopt;
            // Of the record classes, only those that lists hold may be array elements; primitive,
            // text and system class elements give no class and are refused here too.
            if (!element || !IsListElementClass(*element)) {
                throw SaveFormatError(typeOffset, "an array of " + Describe(type) + " is not part of a save");
            }
            graph.objects[index].recordClass = *element;
        }
        ReadElements(index, length, depth);
        return id;
    }

    // Reads values until they cover the declared length. They are gathered in a local vector
    // because elements written in place add their own values to the pool meanwhile. A length of 0
    // reads nothing and stores an empty range.
    void ReadElements(std::uint32_t index, std::int32_t length, std::size_t depth) {
        graph.objects[index].length = length;
        std::vector<Value> elements;
        // Counts elements covered, not values read. An array of 10 with a reference, a run of 8
        // nulls and a single null goes 1, 9, 10 and stores three values.
        std::int64_t filled = 0;
        while (filled < length) {
            const Value element = ReadValue(depth, true);
            if (element.kind == Value::Kind::NullRun) {
                // Compared with what is left before it is added, so filled never passes length:
                // with 7 of 10 filled, a run of 3 fits and a run of 4 throws.
                if (element.bits > static_cast<std::uint64_t>(length - filled)) {
                    throw SaveFormatError(element.offset, "a run of " + std::to_string(element.bits) +
                                                              " nulls overflows the array's " +
                                                              std::to_string(length - filled) + " remaining elements");
                }
                filled += element.bits;
            } else {
                ++filled;
            }
            elements.push_back(element);
        }
        Store(index, elements);
    }

    // Appends an object's values to the pool as one unbroken range. Nested objects have stored
    // theirs by then, so inner values come before outer ones: with 10 values in the pool, an inner
    // object of 3 gets firstValue 10, and the outer object around it, with 5, gets 13.
    void Store(std::uint32_t index, std::span<const Value> values) {
        Object& object = graph.objects[index];
        object.firstValue = static_cast<std::uint32_t>(graph.values.size());
        object.valueCount = static_cast<std::uint32_t>(values.size());
        graph.values.insert(graph.values.end(), values.begin(), values.end());
    }

    // Goes through the pool, which holds members and array elements alike, so one loop covers
    // both. It tests that the object exists; its kind is not looked at here.
    void CheckReferences() const {
        for (const Value& value : graph.values) {
            if (value.kind == Value::Kind::Reference && !graph.Find(static_cast<std::int32_t>(value.bits))) {
                throw SaveFormatError(value.offset, "reference to object " + std::to_string(value.bits) +
                                                        ", which the stream does not have");
            }
        }
    }

    // A root that is missing is reported at the root id in the header, a root of the wrong kind at
    // that object's own record.
    void CheckRoot() const {
        const Object* root = graph.Find(graph.rootId);
        if (!root) {
            throw SaveFormatError(rootIdOffset, "the root object " + std::to_string(graph.rootId) +
                                                    " is not in the stream");
        }
        if (root->kind != ObjectKind::ObjectArray) {
            throw SaveFormatError(root->offset, "the root is " + DescribeObject(*root) + ", not an object array");
        }
    }

    ByteReader in;
    // Held by reference, so the caller's limits must outlive the parser.
    const SaveReadLimits& limits;
    Graph graph;
    // Offset of each declared library id, by id.
    std::unordered_map<std::int32_t, std::size_t> libraries;
    std::size_t recordCount = 0;
    // Kept from ReadHeader for CheckRoot, which runs when the reader is already past the last
    // record.
    std::size_t rootIdOffset = 0;
};

}  // namespace

std::string DescribeObject(const Object& object) {
    // Looked up for every kind, though a text or an object array has only the default recordClass;
    // their cases below leave the name unused.
    const std::string className{LayoutOf(object.recordClass).className};
    switch (object.kind) {
    case ObjectKind::String: return "a text";
    case ObjectKind::Record: return "a " + className;
    case ObjectKind::List: return "a list of " + className;
    case ObjectKind::RecordArray: return "an array of " + className;
    case ObjectKind::ObjectArray: return "an object array";
    }
    return {};
}

// The result's texts are views of bytes, so the caller must keep bytes alive as long as the graph;
// limits is needed only during the call.
Graph ParseStream(std::span<const std::uint8_t> bytes, const SaveReadLimits& limits) {
    return Parser(bytes, limits).Parse();
}

}  // namespace Tarnbolt::Nrbf
