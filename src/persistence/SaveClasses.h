#pragma once
// The classes a save may contain, as the stream describes them: the six record classes with
// their member lists, and the generic list of TankData, HangarData or TargetData. The reader
// accepts nothing else, and compares every class record of a stream against these lists.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tarnbolt {

class Data;
class TankData;
class UpgrateTankData;
class HangarData;
class TargetData;
class TargetDriverData;

enum class RecordClass : std::uint8_t { Data, TankData, UpgrateTankData, HangarData, TargetData, TargetDriverData };
inline constexpr std::size_t RecordClassCount = 6;

template <class Record>
constexpr RecordClass RecordClassOf() {
    if constexpr (std::is_same_v<Record, Data>) return RecordClass::Data;
    else if constexpr (std::is_same_v<Record, TankData>) return RecordClass::TankData;
    else if constexpr (std::is_same_v<Record, UpgrateTankData>) return RecordClass::UpgrateTankData;
    else if constexpr (std::is_same_v<Record, HangarData>) return RecordClass::HangarData;
    else if constexpr (std::is_same_v<Record, TargetData>) return RecordClass::TargetData;
    else {
        static_assert(std::is_same_v<Record, TargetDriverData>, "not a save record");
        return RecordClass::TargetDriverData;
    }
}

enum class MemberKind : std::uint8_t { Boolean, Single, Int32, String, Record, List };

struct MemberLayout {
    std::string_view name;
    MemberKind kind;
    /// The record class of a Record member, or the element class of a List member.
    RecordClass target = RecordClass::Data;
};

struct ClassLayout {
    RecordClass recordClass;
    std::string_view className;
    std::vector<MemberLayout> members;
};

const ClassLayout& LayoutOf(RecordClass recordClass);

/// The record class named "Tarnbolt.<Name>", or nothing.
std::optional<RecordClass> RecordClassNamed(std::string_view className);

/// Whether a save holds lists of this class (TankData, HangarData, TargetData).
bool IsListElementClass(RecordClass recordClass);

/// "System.Collections.Generic.List`1[[Tarnbolt.TankData, <library>]]"
std::string ListClassName(RecordClass element, std::string_view library);

/// The element class of a list class name, whatever library it names; nothing if the name is
/// not the list of a save record.
std::optional<RecordClass> ListElementClassNamed(std::string_view className);

/// The name of the element arrays behind a list, "Tarnbolt.TankData[]".
std::string ArrayClassName(RecordClass element);

/// The capacity a .NET List<T> has after `size` additions to an empty list: 0, then 4, then
/// doubling. Lists in the stream carry arrays of this length.
std::int32_t ListCapacity(std::size_t size);

}  // namespace Tarnbolt
