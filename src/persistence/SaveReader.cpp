/*
 * Parses the bytes into a graph of objects, then walks that graph from the root array and builds
 * the typed records of a save. Bind spreads the root over four entries; BindEntry checks the kind
 * of each and hands it to BindRecord or BindList, which call each other for nested members. One
 * slot per stream object holds its state and finished record across all entries, which is how
 * shared records keep their identity and cycles are caught. An entry that is absent or of the
 * wrong kind is only noted in the result, whereas a fault deeper down throws SaveFormatError.
 */
#include "persistence/SaveReader.h"

#include "persistence/NrbfParser.h"
#include "persistence/SaveFormatError.h"
#include "persistence/SaveLayout.h"

#include <bit>
#include <type_traits>
#include <utility>

namespace Tarnbolt {
namespace {

using Nrbf::Graph;
using Nrbf::Object;
using Nrbf::ObjectKind;
using Nrbf::Value;

// Turns the parsed objects into records, checking what the parser could not: that every value is
// of the kind its place needs, that nothing refers back to an object still being built (a cycle),
// and that lists and their arrays are used once.
class Binder {
public:
    // The text budget grows with the file: 1,000 bytes allow 16,000 + 65,536 = 81,536 bytes of
    // copied text. Slots and budgets are used up by Bind, so a Binder serves for one call.
    Binder(const Graph& graph_, std::size_t fileSize, const SaveReadLimits& limits)
        : graph(graph_), slots(graph_.objects.size()), textBudget(16 * fileSize + (64u << 10)),
          maxNulls(limits.maxListNulls), nullBudget(limits.maxListNulls) {}

    DecodedSave Bind() {
        DecodedSave save;
        save.streamEnd = graph.streamEnd;
        const Object& root = Existing(graph.rootId, 0);
        // The root stays in this state for good, so a nested value that refers back to it is
        // reported as a cycle.
        slots[Index(root)].state = State::Building;
        std::array<const Value*, 4> entries{};
        std::size_t position = 0;
        for (const Value& value : Values(root)) {
            const std::uint32_t count = value.kind == Value::Kind::NullRun ? value.bits : 1;
            // A run fills several entries with the same value: a reference followed by a run of 3
            // makes entries 1 to 3 point at that run. The bound on position ends the loop early
            // however long the run claims to be. Entries that are not reached stay null pointers
            // and count as missing.
            for (std::uint32_t k = 0; k < count && position < entries.size(); ++k) entries[position++] = &value;
            if (position == entries.size()) break;
        }
        save.rootLength = static_cast<std::size_t>(root.length);
        BindEntry<Data>(save, 0, entries[0], ObjectKind::Record);
        BindEntry<TankData>(save, 1, entries[1], ObjectKind::List);
        BindEntry<HangarData>(save, 2, entries[2], ObjectKind::List);
        BindEntry<TargetDriverData>(save, 3, entries[3], ObjectKind::Record);
        return save;
    }

private:
    // An object goes from Unvisited to Building to Done. Meeting one in Building means the walk
    // has come back to something it is still inside.
    enum class State : std::uint8_t { Unvisited, Building, Done };
    struct Slot {
        State state = State::Unvisited;
        // Filled for records only. The type is erased here, and BindRecord casts it back after
        // checking the object's recordClass.
        std::shared_ptr<void> record;
    };

    // The object must be an element of graph.objects itself, not a copy, since the index is a
    // pointer difference.
    std::uint32_t Index(const Object& object) const {
        return static_cast<std::uint32_t>(&object - graph.objects.data());
    }

    std::span<const Value> Values(const Object& object) const {
        return std::span<const Value>(graph.values).subspan(object.firstValue, object.valueCount);
    }

    // Tests the kind before binding, so that a wrong entry is recorded with a description of what
    // was found and the other entries are still read. A null or a null run has no object and is
    // noted as "null", even where a list is expected.
    template <class Record>
    void BindEntry(DecodedSave& save, std::size_t index, const Value* value, ObjectKind kind) {
        if (!value) {
            save.found[index] = "missing";
            return;
        }
        const Object* object = value->kind == Value::Kind::Reference ? &Referenced(*value) : nullptr;
        if (!object || object->kind != kind || object->recordClass != RecordClassOf<Record>()) {
            save.entries[index] = EntryState::WrongKind;
            save.found[index] = object ? Nrbf::DescribeObject(*object) : "null";
            return;
        }
        save.entries[index] = EntryState::Present;
        save.found[index] = Nrbf::DescribeObject(*object);
        if constexpr (std::is_same_v<Record, Data>) save.payload.data = BindRecord<Data>(*value);
        if constexpr (std::is_same_v<Record, TargetDriverData>) save.payload.targetDriver = BindRecord<TargetDriverData>(*value);
        if constexpr (std::is_same_v<Record, TankData>) save.payload.tankData = BindList<TankData>(*value);
        if constexpr (std::is_same_v<Record, HangarData>) save.payload.hangarData = BindList<HangarData>(*value);
    }

    // The parser has checked that every reference resolves; this only keeps that promise local.
    const Object& Referenced(const Value& value) const { return Existing(static_cast<std::int32_t>(value.bits), value.offset); }

    const Object& Existing(std::int32_t id, std::size_t offset) const {
        const Object* object = graph.Find(id);
        if (!object) throw SaveFormatError(offset, "object " + std::to_string(id) + " is not in the stream");
        return *object;
    }

    // The error's offset is that of the reference; the byte in the message is where the object it
    // names begins.
    [[noreturn]] void WrongKind(const Value& value, const Object& object, const std::string& expected) const {
        throw SaveFormatError(value.offset, "object " + std::to_string(object.id) + " (byte " +
                                                std::to_string(object.offset) + ") is " + Nrbf::DescribeObject(object) +
                                                ", but " + expected + " is expected here");
    }

    // Only checks the state; the caller sets Building after its own kind checks. The returned
    // reference stays valid through the recursion because slots is never resized after
    // construction.
    Slot& Enter(const Value& value, const Object& object) {
        Slot& slot = slots[Index(object)];
        if (slot.state == State::Building) {
            throw SaveFormatError(value.offset, "reference to object " + std::to_string(object.id) +
                                                    " makes a cycle: that object contains this reference");
        }
        return slot;
    }

    // A null becomes nullopt, which keeps it distinct from an empty text, and costs nothing from
    // the budget.
    std::optional<std::string> BindText(const Value& value) {
        if (value.kind == Value::Kind::Null) return std::nullopt;
        const Object& object = Referenced(value);
        if (object.kind != ObjectKind::String) WrongKind(value, object, "a text");
        // Texts are copied into each record that names them; a stream naming one long text
        // many times must not cost more than a small multiple of its own size.
        if (object.text.size() > textBudget) {
            throw SaveFormatError(value.offset, "the texts of the save repeat too often for the size of the file");
        }
        // The comparison above must come first, as the unsigned budget would otherwise wrap round
        // to a huge value.
        textBudget -= object.text.size();
        return std::string(object.text);
    }

    // Builds the record on the first reference and returns the same pointer for later ones, so
    // objects shared in the stream stay shared in memory. Null gives a null pointer.
    template <class Record>
    std::shared_ptr<Record> BindRecord(const Value& value) {
        if (value.kind == Value::Kind::Null) return nullptr;
        const Object& object = Referenced(value);
        Slot& slot = Enter(value, object);
        if (object.kind != ObjectKind::Record || object.recordClass != RecordClassOf<Record>()) {
            WrongKind(value, object, "a " + std::string(RecordLayout<Record>::ClassName));
        }
        // The cast relies on the class check above: the same object has the same recordClass each
        // time, so the slot holds a Record.
        if (slot.state == State::Done) return std::static_pointer_cast<Record>(slot.record);

        slot.state = State::Building;
        auto record = std::make_shared<Record>();
        // Walks the stored values in step with Visit. This works because the parser accepts a
        // class only with exactly the members of its layout, which comes from the same Visit list.
        auto member = Values(object).begin();
        RecordLayout<Record>::Visit(*record, [&](std::string_view, auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            const Value& v = *member++;
            // Scalars are kept as raw 32-bit patterns, so floats and integers are reinterpreted,
            // not converted: 0x3F800000 becomes 1.0f.
            if constexpr (std::is_same_v<Field, bool>) field = v.bits != 0;
            else if constexpr (std::is_same_v<Field, float>) field = std::bit_cast<float>(v.bits);
            else if constexpr (std::is_same_v<Field, std::int32_t>) field = std::bit_cast<std::int32_t>(v.bits);
            else if constexpr (std::is_same_v<Field, std::optional<std::string>>) field = BindText(v);
            else if constexpr (IsSharedRecord<Field>::value) field = BindRecord<typename IsSharedRecord<Field>::Record>(v);
            else field = BindList<typename IsRecordList<Field>::Record>(v);
        });
        // Set only after all members are bound, so a member leading back to this record meets
        // Building and is refused.
        slot.state = State::Done;
        slot.record = record;
        return record;
    }

    // A list is a value of its holder: the stream may not share it, nor the array behind it
    // (except empty arrays, which the original runtime shares between all empty lists).
    template <class Element>
    std::vector<std::shared_ptr<Element>> BindList(const Value& value) {
        std::vector<std::shared_ptr<Element>> list;
        // A null list and an empty one both come out as an empty vector.
        if (value.kind == Value::Kind::Null) return list;
        const Object& object = Referenced(value);
        Slot& slot = Enter(value, object);
        if (object.kind != ObjectKind::List || object.recordClass != RecordClassOf<Element>()) {
            WrongKind(value, object, "a list of " + std::string(RecordLayout<Element>::ClassName));
        }
        if (slot.state == State::Done) {
            throw SaveFormatError(value.offset, "list object " + std::to_string(object.id) +
                                                    " is used a second time; lists of a save are never shared");
        }
        slot.state = State::Building;

        const std::span<const Value> members = Values(object);
        // A list's values are read by position: the array first, then the size.
        const Value& items = members[0];
        const auto size = std::bit_cast<std::int32_t>(members[1].bits);
        if (items.kind == Value::Kind::Null) {
            if (size != 0) {
                throw SaveFormatError(members[1].offset, "list of size " + std::to_string(size) + " has no array");
            }
        } else {
            const Object& array = Referenced(items);
            Slot& arraySlot = Enter(items, array);
            if (array.kind != ObjectKind::RecordArray || array.recordClass != RecordClassOf<Element>()) {
                WrongKind(items, array, "an array of " + std::string(RecordLayout<Element>::ClassName));
            }
            // Length 0 is let through a second time, for the shared empty array.
            if (arraySlot.state == State::Done && array.length > 0) {
                throw SaveFormatError(items.offset, "array object " + std::to_string(array.id) +
                                                        " is used by a second list");
            }
            // The size may be smaller than the array, since lists carry spare capacity: 5 elements
            // normally sit in an array of 8.
            if (size < 0 || size > array.length) {
                throw SaveFormatError(members[1].offset, "list size " + std::to_string(size) +
                                                             " does not fit its array of " +
                                                             std::to_string(array.length));
            }
            arraySlot.state = State::Building;
            // Sized by the values present, not by the declared size: a run of nulls is one value.
            const std::span<const Value> elements = Values(array);
            list.reserve(std::min<std::size_t>(static_cast<std::size_t>(size), elements.size()));
            for (const Value& element : elements) {
                // Stops at the list's size, so the padding behind it is neither bound nor charged.
                if (list.size() == static_cast<std::size_t>(size)) break;
                if (element.kind == Value::Kind::NullRun) {
                    // Clips a run that reaches into the padding: with size 6, five references and
                    // then a run of 3, only min(3, 6 - 5) = 1 null is added.
                    const std::size_t nulls = std::min<std::size_t>(element.bits, static_cast<std::size_t>(size) - list.size());
                    SpendNulls(element, nulls);
                    // Growing the vector appends null pointers. The budget is charged first, so an
                    // excessive run is refused before it takes memory.
                    list.resize(list.size() + nulls);
                } else {
                    if (element.kind == Value::Kind::Null) SpendNulls(element, 1);
                    list.push_back(BindRecord<Element>(element));
                }
            }
            arraySlot.state = State::Done;
        }
        slot.state = State::Done;
        return list;
    }

    // Null elements inside list sizes are handed over one by one; a few bytes of null runs must
    // not turn into gigabytes of them.
    void SpendNulls(const Value& value, std::size_t count) {
        // The budget is shared by all lists of the save. Comparing before subtracting keeps the
        // unsigned value from wrapping.
        if (count > nullBudget) {
            throw SaveFormatError(value.offset, "the lists hold more null elements than the " +
                                                    std::to_string(maxNulls) + " a save may have");
        }
        nullBudget -= count;
    }

    const Graph& graph;
    std::vector<Slot> slots;
    std::size_t textBudget;
    // Keeps the starting limit for the error message, as nullBudget shrinks.
    std::size_t maxNulls;
    std::size_t nullBudget;
};

}  // namespace

// An empty list still counts as present; an entry that is missing, null or of another kind makes
// this false.
bool DecodedSave::Complete() const {
    for (EntryState entry : entries) {
        if (entry != EntryState::Present) return false;
    }
    return true;
}

// Either stage may throw SaveFormatError, and then no partial save is returned. The graph must
// outlive the Binder, which holds it by reference.
DecodedSave ReadSave(std::span<const std::uint8_t> bytes, const SaveReadLimits& limits) {
    const Graph graph = Nrbf::ParseStream(bytes, limits);
    return Binder(graph, bytes.size(), limits).Bind();
}

}  // namespace Tarnbolt
