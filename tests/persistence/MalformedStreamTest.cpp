// Streams that are not saves. Each case breaks one thing in a valid save and must be refused with
// its own error at the byte where the fault is. The valid save is our writer's; the parser's own
// offsets say where each thing sits in it.

#include "SampleSave.h"

#include "persistence/NrbfParser.h"
#include "persistence/SaveFormatError.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Tarnbolt {
namespace {

using Nrbf::ObjectKind;

// Small, but with the shapes that the cases need: the hangar and the tank list share one tank, so
// the hangar's tank is written as a reference, and two targets make the second one reuse the first
// one's class layout through ClassWithId.
SavePayload SmallSave() {
    SavePayload save;
    save.data = std::make_shared<Data>();
    save.data->Date = "22.12.2026 21:12:16";
    auto tank = std::make_shared<TankData>();
    tank->Id = "7gablsw";
    save.tankData = {tank};
    auto hangar = std::make_shared<HangarData>();
    hangar->SetTankData(tank);
    for (const char* name : {"Box", "Barrel"}) {
        auto target = std::make_shared<TargetData>();
        target->NameTarget = name;
        hangar->targetsData.push_back(target);
    }
    save.hangarData = {hangar};
    save.targetDriver = std::make_shared<TargetDriverData>();
    return save;
}

// A valid stream and where its parts are.
struct Stream {
    // Must stay declared before graph, which is parsed from it during construction.
    std::vector<std::uint8_t> bytes = WriteSave(SmallSave());
    // Describes the intact stream. Cases patch only bytes, so the offsets and ids here remain
    // those of the valid save.
    Nrbf::Graph graph = Nrbf::ParseStream(bytes, {});

    // Returns the first match in the graph's object order. The record class is ignored for strings
    // and object arrays, which have none to compare; for the other kinds it must match too.
    const Nrbf::Object& First(ObjectKind kind, RecordClass recordClass = RecordClass::Data) const {
        for (const Nrbf::Object& object : graph.objects) {
            if (object.kind == kind && (kind == ObjectKind::String || kind == ObjectKind::ObjectArray ||
                                        object.recordClass == recordClass)) {
                return object;
            }
        }
        // A logic_error and not a SaveFormatError, so a sample that lacks the wanted part cannot
        // be mistaken for the refusal under test.
        throw std::logic_error("no such object in the sample stream");
    }
    const Nrbf::Object& Text(std::string_view text) const {
        for (const Nrbf::Object& object : graph.objects) {
            if (object.kind == ObjectKind::String && object.text == text) return object;
        }
        throw std::logic_error("no such text in the sample stream");
    }
    const Nrbf::Value& Member(const Nrbf::Object& object, std::size_t index) const {
        // The graph keeps the values of its objects in one array; an object's members lie one
        // after another from firstValue.
        return graph.values[object.firstValue + index];
    }
    // Gives the first match at or after from. A pattern therefore has to be long enough not to
    // occur earlier in the stream by chance.
    std::size_t Find(const std::vector<std::uint8_t>& pattern, std::size_t from = 0) const {
        auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), pattern.begin(), pattern.end());
        if (at == bytes.end()) throw std::logic_error("pattern not in the sample stream");
        return static_cast<std::size_t>(at - bytes.begin());
    }
    void Put32(std::size_t offset, std::int32_t value) {
        // Writes little-endian, the byte order of the format: 999 is 0x3e7 and becomes e7 03 00
        // 00. The cast to unsigned comes first, so negative values shift as plain bits.
        for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
};

struct Case {
    const char* name;
    // Breaks the stream; returns the offset the error must name.
    std::function<std::size_t(Stream&)> breakIt;
    // Only a part of the error's text, so messages with ids in them can be matched by their fixed
    // words.
    const char* problem;
};

// The table is built once, on the first call. The lambdas hold no state and work on the Stream
// they are given, so a case cannot disturb the next one.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"bad header", [](Stream& s) { s.bytes[0] = 7; return std::size_t{0}; },
         "the stream does not start with a SerializationHeader record"},
        {"header version", [](Stream& s) { s.Put32(9, 2); return std::size_t{9}; },
         "the header gives format version 2.0, not 1.0"},
        {"unknown record type",
         [](Stream& s) {
             // The last byte of the stream is the MessageEnd record, which consists of its type
             // byte alone.
             s.bytes[s.graph.streamEnd - 1] = 99;
             return s.graph.streamEnd - 1;
         },
         "unknown record type 99"},
        {"id 0",
         [](Stream& s) {
             // A record starts with one type byte, and its four-byte id follows.
             const std::size_t id = s.First(ObjectKind::ObjectArray).offset + 1u;
             s.Put32(id, 0);
             return id;
         },
         "object id 0 is not positive"},
        {"duplicate id",
         [](Stream& s) {
             const std::size_t id = s.First(ObjectKind::Record, RecordClass::Data).offset + 1u;
             // Id 1 already belongs to the root array, which comes right after the 17-byte header:
             // one type byte and four 32-bit numbers.
             s.Put32(id, 1);
             return id;
         },
         "object id 1 is defined twice (first at byte 17)"},
        {"dangling reference",
         [](Stream& s) {
             const Nrbf::Value& truck = s.Member(s.First(ObjectKind::ObjectArray), 3);
             // A reference is a type byte and the id it points to. The patch goes to the id, but
             // the error names the start of the reference.
             s.Put32(truck.offset + 1u, 999);
             return std::size_t{truck.offset};
         },
         "reference to object 999, which the stream does not have"},
        {"unknown class",
         [](Stream& s) {
             const std::size_t name = s.First(ObjectKind::Record, RecordClass::Data).offset + 5u;
             // The name follows the type byte and the id. Its first byte is the length, and
             // "Tarnbolt." fills characters 0 to 8, so character 10 is the first "a" of "Data".
             // The error names the length byte.
             s.bytes[name + 1 + 10] = 'x';
             return name;
         },
         "unknown class \"Tarnbolt.Dxta\""},
        {"wrong member type",
         [](Stream& s) {
             // Data's member types: 5 primitives, a string, a primitive; then Boolean, Single, ...
             const std::size_t types = s.Find({0, 0, 0, 0, 0, 1, 0, 1, 11, 8, 11, 8, 1});
             // Entries 0 to 6 are the seven member kinds, and the primitive codes start at 7 with
             // Boolean. Entry 8 is therefore the code of Money, changed from 11 (Single) to 8
             // (Int32).
             s.bytes[types + 8] = 8;
             return types + 8;
         },
         "member Money of Tarnbolt.Data is written as Int32, but it is Single"},
        {"array with fewer elements than its length",
         [](Stream& s) {
             // The tank array's elements then run on into the records after it, up to the end.
             const std::size_t length = s.First(ObjectKind::RecordArray, RecordClass::TankData).offset + 10u;
             // This kind of array record has a type byte, an id, an array kind byte and a
             // four-byte rank before its length: 1 + 4 + 1 + 4 = 10.
             s.Put32(length, 100000);
             return s.graph.streamEnd - 1;
         },
         "a MessageEnd record (type 11) is not expected as an array element"},
        {"truncated string",
         [](Stream& s) {
             const std::size_t text = s.Text("Barrel").offset;
             // Keeps the type byte and id (5), the length byte (1) and two of the six characters.
             // The length byte still says 6, and that is where the error points.
             s.bytes.resize(text + 5 + 1 + 2);
             return text + 5;
         },
         "a text of 6 bytes runs past the end of the file (2 bytes left)"},
        {"cycle",
         [](Stream& s) {
             const Nrbf::Object& tank = s.First(ObjectKind::Record, RecordClass::TankData);
             const Nrbf::Value& upgrade = s.Member(tank, 7);
             // The tank's upgrade member now refers to the tank itself, the shortest possible
             // cycle.
             s.Put32(upgrade.offset + 1u, tank.id);
             return std::size_t{upgrade.offset};
         },
         "makes a cycle"},
        {"record used as two different things",
         [](Stream& s) {
             const Nrbf::Value& tank = s.Member(s.First(ObjectKind::Record, RecordClass::HangarData), 8);
             // The id exists and names a record, so only the check of the class can refuse it.
             s.Put32(tank.offset + 1u, s.First(ObjectKind::Record, RecordClass::Data).id);
             return std::size_t{tank.offset};
         },
         "is a Tarnbolt.Data, but a Tarnbolt.TankData is expected here"},
        {"text where a record is expected",
         [](Stream& s) {
             const Nrbf::Value& tank = s.Member(s.First(ObjectKind::Record, RecordClass::HangarData), 8);
             s.Put32(tank.offset + 1u, s.Text("Box").id);
             return std::size_t{tank.offset};
         },
         "is a text, but a Tarnbolt.TankData is expected here"},
        {"root that is no object array",
         [](Stream& s) {
             // The header holds the root's id right after its type byte. The error is placed at
             // the record that the id now names, not in the header.
             s.Put32(1, s.First(ObjectKind::Record, RecordClass::Data).id);
             return std::size_t{s.First(ObjectKind::Record, RecordClass::Data).offset};
         },
         "the root is a Tarnbolt.Data, not an object array"},
        {"no message end",
         [](Stream& s) {
             s.bytes.resize(s.graph.streamEnd - 1);
             // The expected offset is the new end of the bytes, where the MessageEnd type should
             // be.
             return s.graph.streamEnd - 1;
         },
         "the stream ends without a MessageEnd record"},
        {"Boolean that is neither 0 nor 1",
         [](Stream& s) {
             const Nrbf::Value& flag = s.Member(s.First(ObjectKind::Record, RecordClass::Data), 0);
             // A primitive member is stored without a type byte, so its offset is the value
             // itself.
             s.bytes[flag.offset] = 2;
             return std::size_t{flag.offset};
         },
         "Boolean member isFirstStartComplete holds 2, not 0 or 1"},
        {"member name",
         [](Stream& s) {
             const std::size_t name = s.Find({5, 'M', 'o', 'n', 'e', 'y'});
             // The pattern starts with the length byte 5, so the letters are at 1 to 5 and the
             // last one, "y", becomes "x".
             s.bytes[name + 5] = 'x';
             return name;
         },
         "a member of Tarnbolt.Data is named \"Monex\" where \"Money\" is expected"},
        {"class record without member types",
         [](Stream& s) {
             const std::size_t record = s.First(ObjectKind::Record, RecordClass::Data).offset;
             // Type 3 is a class record that lists member names but no types, in place of type 5,
             // which has both.
             s.bytes[record] = 3;
             return record;
         },
         "has no member types"},
        {"layout of an unknown class record",
         [](Stream& s) {
             // A target's name is its first member, so the object just before the text "Barrel" is
             // the target that holds it. Being the second target, it is a ClassWithId record, with
             // the id of the layout's record after its own id.
             const Nrbf::Object& barrel = s.graph.objects[s.graph.indexById.at(s.Text("Barrel").id) - 1];
             s.Put32(barrel.offset + 5u, 999);
             return barrel.offset + 5u;
         },
         "ClassWithId names object 999 for its layout, which is no earlier class record"},
        {"library used before it is declared",
         [](Stream& s) {
             // Seven member kinds and six primitive codes make 13 bytes; the library id of the
             // class comes directly after them.
             const std::size_t library = s.Find({0, 0, 0, 0, 0, 1, 0, 1, 11, 8, 11, 8, 1}) + 13;
             s.Put32(library, 77);
             return library;
         },
         "library id 77 is used before it is declared"},
        {"list larger than its array",
         [](Stream& s) {
             const Nrbf::Value& size = s.Member(s.First(ObjectKind::List, RecordClass::TargetData), 1);
             // The list holds two targets in an array of four, so 5 is the smallest size that no
             // longer fits.
             s.Put32(size.offset, 5);
             return std::size_t{size.offset};
         },
         "list size 5 does not fit its array of 4"},
        {"text that is not UTF-8",
         [](Stream& s) {
             const std::size_t text = s.Text("Box").offset;
             // Five bytes of type and id and one length byte come before the text, so offset 7 is
             // its second character. 0xff occurs nowhere in valid UTF-8.
             s.bytes[text + 7] = 0xff;
             return text + 5;
         },
         "a text is not valid UTF-8"},
    };
    return cases;
}

// Each case gets a newly built Stream, and both the message and the offset are checked, so a
// stream that is refused for some other reason fails the test.
TEST(MalformedStream, EachFaultIsRefusedWithItsOwnErrorAtItsOffset) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Stream stream;
        std::size_t offset = 0;
        // Breaking the stream must succeed by itself; an exception here means that the sample no
        // longer has the part the case looks for.
        ASSERT_NO_THROW(offset = c.breakIt(stream));
        try {
            ReadSave(stream.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const SaveFormatError& error) {
            EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
            EXPECT_EQ(error.Offset(), offset) << error.what();
        }
    }
}

// Tries each length from 0 up to one byte less than the whole, on a small save and on one with
// null members and long texts. An exception of another type, or none, fails the test.
TEST(MalformedStream, EveryCutShortFileIsRefused) {
    for (const std::vector<std::uint8_t>& whole : {WriteSave(Testing::SampleSave()), WriteSave(SmallSave())}) {
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_THROW(ReadSave(cut), SaveFormatError) << "cut at " << length;
        }
    }
}

// Lowers one cap at a time below what a valid save needs, so the cap is the only reason to refuse
// it.
TEST(MalformedStream, CapsRefuseFilesBeyondThem) {
    const std::vector<std::uint8_t> bytes = WriteSave(SmallSave());
    struct Limit {
        const char* name;
        std::function<void(SaveReadLimits&)> set;
        const char* problem;
    };
    // The first entry captures bytes to set the cap one byte under the real size. The array cap of
    // 2 is exceeded by the root, which has 4 entries.
    const std::vector<Limit> limits{
        {"file size", [&](SaveReadLimits& l) { l.maxFileBytes = bytes.size() - 1; }, "a save may have"},
        {"records", [](SaveReadLimits& l) { l.maxRecords = 10; }, "more than the 10 records"},
        {"string length", [](SaveReadLimits& l) { l.maxStringBytes = 12; }, "longer than the 12 a save allows"},
        {"array length", [](SaveReadLimits& l) { l.maxArrayLength = 2; }, "array length 4 is more than the 2"},
        {"nesting", [](SaveReadLimits& l) { l.maxDepth = 0; }, "nested deeper than the 0 levels"},
    };
    for (const Limit& limit : limits) {
        // Fresh default limits for each entry, so a cap lowered earlier does not stay low.
        SaveReadLimits l;
        limit.set(l);
        try {
            ReadSave(bytes, l);
            ADD_FAILURE() << limit.name << ": accepted";
        } catch (const SaveFormatError& error) {
            EXPECT_NE(error.Problem().find(limit.problem), std::string::npos) << limit.name << ": " << error.what();
        }
    }
    // The same bytes pass with the default limits, which shows that the refusals above came from
    // the caps.
    EXPECT_NO_THROW(ReadSave(bytes));
}

TEST(MalformedStream, AHugeArrayLengthIsRefusedBeforeAnythingIsAllocated) {
    Stream stream;
    // The root array record has only a type byte and an id before its length, so the length is at
    // 5, not at 10 as in the typed tank array.
    const std::size_t length = stream.First(ObjectKind::ObjectArray).offset + 5u;
    stream.Put32(length, 0x7fffffff);
    try {
        ReadSave(stream.bytes);
        ADD_FAILURE() << "accepted";
    } catch (const SaveFormatError& error) {
        // The error points at the length field, not at the end of the bytes, so the length is
        // refused by its value and not by running out of elements.
        EXPECT_EQ(error.Offset(), length);
        EXPECT_NE(error.Problem().find("array length 2147483647 is more than the"), std::string::npos);
    }
}

// Not refused: the store decides what to do with a root that lacks entries or holds others.
TEST(MalformedStream, RootEntriesOfTheWrongKindOrMissingAreMarked) {
    Stream swapped;
    const Nrbf::Object& root = swapped.First(ObjectKind::ObjectArray);
    // Copies of the two root references. Their bits hold the ids referred to, and Put32 changes
    // only the bytes, so both original ids are still at hand for the swap.
    const Nrbf::Value first = swapped.Member(root, 0);
    const Nrbf::Value last = swapped.Member(root, 3);
    swapped.Put32(first.offset + 1u, static_cast<std::int32_t>(last.bits));
    swapped.Put32(last.offset + 1u, static_cast<std::int32_t>(first.bits));
    const DecodedSave read = ReadSave(swapped.bytes);
    EXPECT_EQ(read.entries[0], EntryState::WrongKind);
    EXPECT_EQ(read.found[0], "a Tarnbolt.TargetDriverData");
    EXPECT_EQ(read.entries[3], EntryState::WrongKind);
    // An entry of the wrong kind leaves its payload field null and does not end the read.
    EXPECT_EQ(read.payload.data, nullptr);
    EXPECT_EQ(read.entries[1], EntryState::Present);
    // The entries between the swapped ones are still read, and the hangar still holds the very
    // tank of the tank list.
    EXPECT_EQ(read.payload.hangarData.at(0)->TankData, read.payload.tankData.at(0));

    Stream shortRoot;
    const Nrbf::Object& shortened = shortRoot.First(ObjectKind::ObjectArray);
    shortRoot.Put32(shortened.offset + 5u, 2);
    const auto third = static_cast<std::ptrdiff_t>(shortRoot.Member(shortened, 2).offset);
    // Removes the third and fourth references, five bytes each. With the length set to 2 alone,
    // they would be left over where the next record is expected. The records they named stay in
    // the stream.
    shortRoot.bytes.erase(shortRoot.bytes.begin() + third, shortRoot.bytes.begin() + third + 10);
    const DecodedSave partial = ReadSave(shortRoot.bytes);
    EXPECT_EQ(partial.rootLength, 2u);
    EXPECT_EQ(partial.entries[0], EntryState::Present);
    EXPECT_EQ(partial.entries[1], EntryState::Present);
    EXPECT_EQ(partial.entries[2], EntryState::Missing);
    EXPECT_EQ(partial.entries[3], EntryState::Missing);
    // Without an exception, Complete is what tells the caller that entries are missing.
    EXPECT_FALSE(partial.Complete());
}

}  // namespace
}  // namespace Tarnbolt
