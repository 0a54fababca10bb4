#pragma once
// The numbers of the MS-NRBF stream format that a save file uses.

#include <cstdint>
#include <string_view>

namespace Tarnbolt::Nrbf {

/// The library our record classes are written under. Readers of the original runtime map it onto
/// their own assembly; our reader accepts any library name.
inline constexpr std::string_view LibraryName = "Tarnbolt, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

enum class RecordType : std::uint8_t {
    SerializationHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// BinaryArray's ArrayType for a one-dimensional array starting at 0.
inline constexpr std::uint8_t SingleArray = 0;

/// What the header says: format version 1.0.
inline constexpr std::int32_t MajorVersion = 1;
inline constexpr std::int32_t MinorVersion = 0;

/// The record's name for messages, or nothing for a byte that is no record type.
std::string_view RecordTypeName(std::uint8_t type);
std::string_view BinaryTypeName(std::uint8_t type);
std::string_view PrimitiveTypeName(std::uint8_t type);

}  // namespace Tarnbolt::Nrbf
