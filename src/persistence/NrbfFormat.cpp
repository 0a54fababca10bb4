/*
 * Turns the stream format's type bytes into names for messages. Each function uses the byte as an
 * index into its table, so a name's position must equal its number in the header's matching enum.
 * Gaps in the numbering and bytes past the table's end both give an empty name.
 */
#include "persistence/NrbfFormat.h"

#include <array>

namespace Tarnbolt::Nrbf {

std::string_view RecordTypeName(std::uint8_t type) {
    // Numbers 18 to 20 are unassigned; their three empty entries keep MethodCall at 21 and
    // MethodReturn at 22.
    static constexpr std::array<std::string_view, 23> names{
        "SerializationHeader", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
        "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString", "BinaryArray",
        "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd", "BinaryLibrary",
        "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive", "ArraySingleObject",
        "ArraySingleString", "", "", "", "MethodCall", "MethodReturn",
    };
    return type < names.size() ? names[type] : std::string_view{};
}

std::string_view BinaryTypeName(std::uint8_t type) {
    static constexpr std::array<std::string_view, 8> names{
        "Primitive", "String", "Object", "SystemClass", "Class", "ObjectArray", "StringArray", "PrimitiveArray",
    };
    return type < names.size() ? names[type] : std::string_view{};
}

std::string_view PrimitiveTypeName(std::uint8_t type) {
    static constexpr std::array<std::string_view, 19> names{
        "",       "Boolean",  "Byte",   "Char",     "",       "Decimal", "Double",
        "Int16",  "Int32",    "Int64",  "SByte",    "Single", "TimeSpan", "DateTime",
        "UInt16", "UInt32",   "UInt64", "Null",     "String",
    };
    return type < names.size() ? names[type] : std::string_view{};
}

}  // namespace Tarnbolt::Nrbf
