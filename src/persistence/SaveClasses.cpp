/*
 * Derives, once, a table of class layouts from the RecordLayout visit lists, and answers layout
 * and name lookups from it. MakeLayout turns each member's C++ type into a MemberKind through
 * MemberKindOf, so a field type without a specialisation there does not compile. The list and
 * array names are composed from the same table, and list names are taken apart again with the same
 * prefix and suffix.
 */
#include "persistence/SaveClasses.h"

#include "persistence/SaveLayout.h"

#include <array>

namespace Tarnbolt {
namespace {

constexpr std::string_view ListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view ListSuffix = "]]";

template <class T>
struct MemberKindOf;
template <>
struct MemberKindOf<bool> {
    static constexpr MemberKind Kind = MemberKind::Boolean;
};
template <>
struct MemberKindOf<float> {
    static constexpr MemberKind Kind = MemberKind::Single;
};
template <>
struct MemberKindOf<std::int32_t> {
    static constexpr MemberKind Kind = MemberKind::Int32;
};
template <>
struct MemberKindOf<std::optional<std::string>> {
    static constexpr MemberKind Kind = MemberKind::String;
};
template <class R>
struct MemberKindOf<std::shared_ptr<R>> {
    static constexpr MemberKind Kind = MemberKind::Record;
    static constexpr RecordClass Target = RecordClassOf<R>();
};
template <class R>
struct MemberKindOf<std::vector<std::shared_ptr<R>>> {
    static constexpr MemberKind Kind = MemberKind::List;
    static constexpr RecordClass Target = RecordClassOf<R>();
};

// The sample exists only to give Visit an object whose member types can be deduced; its values are
// not read. The stored names are views of string literals, so they outlive the sample.
template <class Record>
ClassLayout MakeLayout() {
    ClassLayout layout{RecordClassOf<Record>(), RecordLayout<Record>::ClassName, {}};
    const Record sample{};
    RecordLayout<Record>::Visit(sample, [&layout](std::string_view name, const auto& member) {
        using Kind = MemberKindOf<std::remove_cvref_t<decltype(member)>>;
        MemberLayout m{name, Kind::Kind};
        // Other kinds have no Target, and their target keeps its default of Data, which means
        // nothing for them.
        if constexpr (Kind::Kind == MemberKind::Record || Kind::Kind == MemberKind::List) m.target = Kind::Target;
        layout.members.push_back(m);
    });
    return layout;
}

// The order must be that of the RecordClass enumerators, because LayoutOf uses the enumerator's
// value as the index.
const std::array<ClassLayout, RecordClassCount>& Layouts() {
    static const std::array<ClassLayout, RecordClassCount> layouts{
        MakeLayout<Data>(),       MakeLayout<TankData>(),   MakeLayout<UpgrateTankData>(),
        MakeLayout<HangarData>(), MakeLayout<TargetData>(), MakeLayout<TargetDriverData>(),
    };
    return layouts;
}

}  // namespace

const ClassLayout& LayoutOf(RecordClass recordClass) { return Layouts()[static_cast<std::size_t>(recordClass)]; }

std::optional<RecordClass> RecordClassNamed(std::string_view className) {
    for (const ClassLayout& layout : Layouts()) {
        if (layout.className == className) return layout.recordClass;
    }
    return std::nullopt;
}

bool IsListElementClass(RecordClass recordClass) {
    return recordClass == RecordClass::TankData || recordClass == RecordClass::HangarData ||
           recordClass == RecordClass::TargetData;
}

std::string ListClassName(RecordClass element, std::string_view library) {
    std::string name{ListPrefix};
    name.append(LayoutOf(element).className).append(", ").append(library).append(ListSuffix);
    return name;
}

std::optional<RecordClass> ListElementClassNamed(std::string_view className) {
    if (!className.starts_with(ListPrefix) || !className.ends_with(ListSuffix)) return std::nullopt;
    // Prefix and suffix cannot overlap, as one ends in "[[" and the other is "]]", so this length
    // cannot wrap below zero.
    std::string_view inner = className.substr(ListPrefix.size(), className.size() - ListPrefix.size() - ListSuffix.size());
    // The first comma ends the class name; later ones belong to the library. "Tarnbolt.TankData,
    // Lib, X=1" gives the class "Tarnbolt.TankData" and the library " Lib, X=1".
    std::size_t comma = inner.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view library = inner.substr(comma + 1);
    if (library.find_first_of("[]") != std::string_view::npos || library.find_first_not_of(' ') == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<RecordClass> element = RecordClassNamed(inner.substr(0, comma));
    if (!element || !IsListElementClass(*element)) return std::nullopt;
    return element;
}

std::string ArrayClassName(RecordClass element) {
    std::string name{LayoutOf(element).className};
    return name.append("[]");
}

std::int32_t ListCapacity(std::size_t size) {
    if (size == 0) return 0;
    // Size 4 stays at 4, while size 5 doubles once to 8.
    std::size_t capacity = 4;
    while (capacity < size) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

}  // namespace Tarnbolt
