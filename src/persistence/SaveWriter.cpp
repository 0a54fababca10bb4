/*
 * Serialises a payload in one forward pass, without going back to patch anything. A record or list
 * is first written as a reference whose id is drawn on the spot, and the object joins a queue; the
 * main loop takes objects from the front, and writing one may queue more, until none are left.
 * Tables keyed by address and by text turn repeats into references, and id arrays per class let
 * each layout go out once. Limits are checked on the way and at the end, and a breach throws
 * before any bytes are returned.
 */
#include "persistence/SaveWriter.h"

#include "persistence/ByteWriter.h"
#include "persistence/IdTable.h"
#include "persistence/SaveClasses.h"
#include "persistence/SaveLayout.h"
#include "persistence/Utf8.h"

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace Tarnbolt {
namespace {

using Nrbf::BinaryType;
using Nrbf::PrimitiveType;
using Nrbf::RecordType;

template <class R>
using RecordList = std::vector<std::shared_ptr<R>>;

// An object whose id has been written in a reference and whose record comes later.
struct Pending {
    std::int32_t id;
    // The pointers own nothing: the payload must stay alive and unchanged until Write returns, or
    // a queued address could dangle.
    std::variant<const Data*, const TankData*, const UpgrateTankData*, const HangarData*, const TargetData*,
                 const TargetDriverData*, const RecordList<TankData>*, const RecordList<HangarData>*,
                 const RecordList<TargetData>*>
        object;
    /// For a list: its array, not the list itself.
    bool array = false;
};

// Good for one Write only: the id counter, library id and layout ids are not reset, and the root
// must draw id 1.
class Writer {
public:
    Writer(std::string_view library_, const SaveReadLimits& limits_) : library(library_), limits(limits_) {}

    std::vector<std::uint8_t> Write(const SavePayload& payload) {
        // A hangar with its tank and targets takes about 320 bytes and 16 ids: 5 records (a tank
        // and its upgrades, the hangar, two targets), a list, and one text of its own (the tank's
        // id; the hangar's TankId is the same text).
        const std::size_t hangars = std::max(payload.hangarData.size(), payload.tankData.size());
        // The longer list sets the estimate, since a tank held by both lists is written once. For
        // 100 hangars and 120 tanks this reserves 4096 + 330 × 120 = 43,696 bytes and sizes the
        // tables for 608 records and 128 texts.
        out.Reserve(4096 + 330 * hangars);
        recordIds = Nrbf::IdTable<const void*>(8 + 5 * hangars);
        textIds = Nrbf::IdTable<std::string_view>(8 + hangars);
        Record(RecordType::SerializationHeader);
        // The header names the root before it is written, so this literal must match the first id
        // NextId gives, which the root array takes below.
        out.I32(1);  // the root's id
        out.I32(-1);
        out.I32(Nrbf::MajorVersion);
        out.I32(Nrbf::MinorVersion);

        Record(RecordType::ArraySingleObject);
        out.I32(NextId());
        out.I32(4);
        // These four calls fill the four slots just declared, so their order is the order of the
        // root's entries. With both records present they draw ids 2 to 5, and the library takes 6
        // when the first queued object is written.
        RecordValue(payload.data);
        ListValue(payload.tankData);
        ListValue(payload.hangarData);
        RecordValue(payload.targetDriver);

        // The loop ends because a record is queued only when its address is new, a list once for
        // its holder, and an array once for its list.
        while (!pending.empty()) {
            if (pending.size() > PrefetchAhead) Prefetch(pending[PrefetchAhead]);
            const Pending next = pending.front();
            pending.pop_front();
            std::visit([&](const auto* object) { WriteObject(next, *object); }, next.object);
        }
        Record(RecordType::MessageEnd);
        // The reader counts every record but the header.
        if (records - 1 > limits.maxRecords) {
            throw SaveTooLargeError("the save would have " + std::to_string(records - 1) + " records, more than the " +
                                    std::to_string(limits.maxRecords) + " a save may have");
        }
        std::vector<std::uint8_t> bytes = out.Take();
        if (bytes.size() > limits.maxFileBytes) {
            throw SaveTooLargeError("the save would take " + std::to_string(bytes.size()) + " bytes, more than the " +
                                    std::to_string(limits.maxFileBytes) + " a save may have");
        }
        return bytes;
    }

private:
    void Record(RecordType type) {
        ++records;
        out.U8(static_cast<std::uint8_t>(type));
    }

    std::int32_t NextId() { return nextId++; }

    // The records of a large save are spread over the heap, and most of the writer's time went to
    // waiting for them: the queue says which objects come next, so their memory is asked for while
    // the ones before are written.
    static constexpr std::size_t PrefetchAhead = 16;

    static void Prefetch(const Pending& upcoming) {
        std::visit(
            [](const auto* object) {
                // Covers only the object itself, in steps of 64 bytes; for a list that is the
                // vector's own fields, not its elements. This is a hint and leaves the output
                // unchanged.
                const auto* bytes = reinterpret_cast<const char*>(object);
                for (std::size_t line = 0; line < sizeof(*object); line += 64) __builtin_prefetch(bytes + line);
            },
            upcoming.object);
    }

    std::int32_t Library() {
        // Zero means not written yet, which works because ids start at 1. Callers ask for the
        // library before they begin their own record; a first call halfway through one would put
        // the library record inside it.
        if (libraryId == 0) {
            libraryId = NextId();
            Record(RecordType::BinaryLibrary);
            out.I32(libraryId);
            out.String(library);
        }
        return libraryId;
    }

    void Reference(std::int32_t id) {
        Record(RecordType::MemberReference);
        out.I32(id);
    }

    // A text that is not UTF-8 would make the save unreadable; its bad bytes become U+FFFD.
    void Text(const std::optional<std::string>& text, std::string_view className, std::string_view member) {
        if (!text) return Record(RecordType::ObjectNull);
        // nextId is offered here without being spent; if the text is new, NextId below draws that
        // same number, so nothing may draw an id in between. The key is the unrepaired text, so a
        // repeat of a bad text finds its reference without another repair.
        const auto [id, added] = textIds.FindOrAdd(*text, nextId);
        if (!added) return Reference(id);
        const std::string repaired = IsValidUtf8(*text) ? std::string() : ToValidUtf8(*text);
        const std::string& written = repaired.empty() ? *text : repaired;
        // Measured after the repair, which can lengthen a text: U+FFFD takes three bytes and may
        // replace a single bad one.
        if (written.size() > limits.maxStringBytes) {
            throw SaveTooLargeError(std::string(member) + " of a " + std::string(className) + " is a text of " +
                                    std::to_string(written.size()) + " bytes, more than the " +
                                    std::to_string(limits.maxStringBytes) + " a save may hold");
        }
        Record(RecordType::BinaryObjectString);
        out.I32(NextId());
        out.String(written);
    }

    template <class R>
    void RecordValue(const std::shared_ptr<R>& record) {
        if (!record) return Record(RecordType::ObjectNull);
        const auto [id, added] = recordIds.FindOrAdd(record.get(), nextId);
        // NextId returns the value just offered to the table, so the queued object and its
        // references agree on the id. A record met again, even one still waiting in the queue,
        // gets a reference alone.
        if (added) pending.push_back({NextId(), record.get()});
        Reference(id);
    }

    // Lists are values of their holder, each its own list object.
    template <class R>
    void ListValue(const RecordList<R>& list) {
        if (list.size() > limits.maxArrayLength) {
            throw SaveTooLargeError("a list of " + std::string(LayoutOf(RecordClassOf<R>()).className) + " has " +
                                    std::to_string(list.size()) + " elements, more than the " +
                                    std::to_string(limits.maxArrayLength) + " a save may hold");
        }
        const std::int32_t id = NextId();
        pending.push_back({id, &list});
        Reference(id);
    }

    void Nulls(std::size_t count) {
        if (count == 0) {
            return;
        } else if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            // The count of this form is one byte: 255 nulls still fit here, while 256 need the
            // four-byte form below.
            Record(RecordType::ObjectNullMultiple256);
            out.U8(static_cast<std::uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            out.I32(static_cast<std::int32_t>(count));
        }
    }

    // The first object of a class carries the class's layout; later ones name that object.
    bool ReuseLayout(std::int32_t& layoutId, std::int32_t id) {
        // layoutId is a slot in the caller's id array. A false result obliges the caller to write
        // the full layout under id, because later objects of the class will point to it.
        if (layoutId != 0) {
            Record(RecordType::ClassWithId);
            out.I32(id);
            out.I32(layoutId);
            return true;
        }
        layoutId = id;
        return false;
    }

    template <class R>
    void WriteObject(const Pending& next, const R& record) {
        const std::int32_t library_ = Library();
        std::int32_t& layoutId = recordLayoutIds[static_cast<std::size_t>(RecordClassOf<R>())];
        if (!ReuseLayout(layoutId, next.id)) {
            const ClassLayout& layout = LayoutOf(RecordClassOf<R>());
            Record(RecordType::ClassWithMembersAndTypes);
            out.I32(next.id);
            out.String(layout.className);
            out.I32(static_cast<std::int32_t>(layout.members.size()));
            // The format keeps names, types and extra type details in three separate runs, so the
            // members are walked three times in the same order.
            for (const MemberLayout& member : layout.members) out.String(member.name);
            for (const MemberLayout& member : layout.members) out.U8(static_cast<std::uint8_t>(TypeOf(member)));
            for (const MemberLayout& member : layout.members) TypeInfo(member);
            out.I32(library_);
        }
        // The values carry no names, so Visit must hand over the fields in the order of
        // layout.members; otherwise a reader would assign them to the wrong members.
        RecordLayout<R>::Visit(record, [this](std::string_view name, const auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, bool>) out.U8(field ? 1 : 0);
            else if constexpr (std::is_same_v<Field, float>) out.Single(field);
            else if constexpr (std::is_same_v<Field, std::int32_t>) out.I32(field);
            else if constexpr (std::is_same_v<Field, std::optional<std::string>>) Text(field, RecordLayout<R>::ClassName, name);
            else if constexpr (std::is_same_v<Field, RecordList<TargetData>>) ListValue(field);
            else RecordValue(field);
        });
    }

    template <class R>
    void WriteObject(const Pending& next, const RecordList<R>& list) {
        // A list passes through the queue twice: first as the list object, then, with array set,
        // as the array its _items refers to.
        if (next.array) return WriteArray(next.id, list);
        const std::int32_t library_ = Library();
        const RecordClass element = RecordClassOf<R>();
        std::int32_t& layoutId = listLayoutIds[static_cast<std::size_t>(element)];
        if (!ReuseLayout(layoutId, next.id)) {
            Record(RecordType::SystemClassWithMembersAndTypes);
            out.I32(next.id);
            out.String(ListClassName(element, library));
            out.I32(3);
            out.String("_items");
            out.String("_size");
            out.String("_version");
            out.U8(static_cast<std::uint8_t>(BinaryType::Class));
            out.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
            out.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
            out.String(ArrayClassName(element));
            out.I32(library_);
            out.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
            out.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
        }
        // Like .NET, every empty list shares one empty array.
        std::int32_t& emptyArray = emptyArrayIds[static_cast<std::size_t>(element)];
        // The first empty list of an element class queues an array and notes its id, and later
        // ones refer to it: three hangars without targets share one target array.
        if (list.empty() && emptyArray != 0) {
            Reference(emptyArray);
        } else {
            const std::int32_t arrayId = NextId();
            if (list.empty()) emptyArray = arrayId;
            pending.push_back({arrayId, &list, true});
            Reference(arrayId);
        }
        const auto size = static_cast<std::int32_t>(list.size());
        out.I32(size);
        out.I32(size);  // _version: one change per element added
    }

    template <class R>
    void WriteArray(std::int32_t id, const RecordList<R>& list) {
        const std::int32_t library_ = Library();
        const std::int32_t capacity = ListCapacity(list.size());
        Record(RecordType::BinaryArray);
        out.I32(id);
        out.U8(Nrbf::SingleArray);
        out.I32(1);
        out.I32(capacity);
        out.U8(static_cast<std::uint8_t>(BinaryType::Class));
        out.String(LayoutOf(RecordClassOf<R>()).className);
        out.I32(library_);
        std::size_t nulls = 0;
        for (const std::shared_ptr<R>& element : list) {
            if (!element) {
                ++nulls;
                continue;
            }
            // Nulls are held back until a real element or the end of the list, so that
            // neighbouring ones share one record.
            Nulls(nulls);
            nulls = 0;
            RecordValue(element);
        }
        // Trailing null elements merge with the padding: A, null, B, null at a capacity of 8 is
        // written as A, one null, B, and then 1 + 8 - 4 = 5 nulls.
        Nulls(nulls + static_cast<std::size_t>(capacity) - list.size());
    }

    static BinaryType TypeOf(const MemberLayout& member) {
        switch (member.kind) {
        case MemberKind::String: return BinaryType::String;
        case MemberKind::Record: return BinaryType::Class;
        case MemberKind::List: return BinaryType::SystemClass;
        default: return BinaryType::Primitive;
        }
    }

    void TypeInfo(const MemberLayout& member) {
        switch (member.kind) {
        case MemberKind::Boolean: return out.U8(static_cast<std::uint8_t>(PrimitiveType::Boolean));
        case MemberKind::Single: return out.U8(static_cast<std::uint8_t>(PrimitiveType::Single));
        case MemberKind::Int32: return out.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
        case MemberKind::String: return;
        case MemberKind::Record:
            out.String(LayoutOf(member.target).className);
            // Read directly because WriteObject has called Library() before its record began;
            // writing a library record at this point would split the layout.
            return out.I32(libraryId);
        case MemberKind::List: return out.String(ListClassName(member.target, library));
        }
    }

    std::string_view library;
    // Held by reference, so the limits must outlive the writer; the default argument of WriteSave
    // lasts until that call is over.
    const SaveReadLimits& limits;
    std::size_t records = 0;
    Nrbf::ByteWriter out;
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
    std::deque<Pending> pending;
    Nrbf::IdTable<const void*> recordIds;
    /// Views of the payload's texts, which outlive the writer.
    Nrbf::IdTable<std::string_view> textIds;
    // Indexed by RecordClass, with 0 for a layout not written yet, so the empty braces that zero
    // the array are needed.
    std::array<std::int32_t, RecordClassCount> recordLayoutIds{};
    std::array<std::int32_t, RecordClassCount> listLayoutIds{};
    std::array<std::int32_t, RecordClassCount> emptyArrayIds{};
};

}  // namespace

std::vector<std::uint8_t> WriteSave(const SavePayload& payload, std::string_view library,
                                    const SaveReadLimits& limits) {
    return Writer(library, limits).Write(payload);
}

}  // namespace Tarnbolt
