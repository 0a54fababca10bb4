// Writing a save and reading it back: values, sharing, nulls and the stream's shape.

#include "GraphDump.h"
#include "SampleSave.h"
#include "SaveFiles.h"

#include "persistence/SaveClasses.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace Tarnbolt {
namespace {

using Testing::GraphDump;
using Testing::SampleSave;

// Moves on by one byte after a match, so overlapping matches are counted: "aa" is found twice in
// "aaa".
std::size_t Occurrences(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    std::size_t count = 0;
    auto at = bytes.begin();
    while ((at = std::search(at, bytes.end(), text.begin(), text.end())) != bytes.end()) {
        ++count;
        ++at;
    }
    return count;
}

// Compares the dumps of both graphs, then checks some of the shared records by address.
TEST(SaveRoundTrip, GivesBackEveryValueAndEverySharedObject) {
    const SavePayload sample = SampleSave();
    const DecodedSave read = ReadSave(WriteSave(sample));

    EXPECT_TRUE(read.Complete());
    EXPECT_EQ(read.rootLength, 4u);
    EXPECT_EQ(GraphDump(read.payload), GraphDump(sample));

    // The dump numbers shared records; check the sharing the game relies on directly too.
    const SavePayload& save = read.payload;
    ASSERT_EQ(save.hangarData.size(), 5u);
    EXPECT_EQ(save.hangarData[0]->TankData, save.tankData[0]);
    EXPECT_EQ(save.hangarData[3]->TankData, save.tankData[2]);
    // Writes through the hangar's pointer and reads through the tank list. The new value shows up
    // only if both lead to the same upgrade record.
    save.hangarData[0]->TankData->UpgrateData->MoneyAdd = 77.0f;
    EXPECT_EQ(save.tankData[0]->UpgrateData->MoneyAdd, 77.0f);
}

// A text can be empty or missing, and the two must stay different after a round trip. The same
// sample has a tank without an upgrade record, which must come back as null and not as an empty
// record.
TEST(SaveRoundTrip, KeepsNullAndEmptyTextsApart) {
    const DecodedSave read = ReadSave(WriteSave(SampleSave()));
    const SavePayload& save = read.payload;
    EXPECT_EQ(save.tankData[1]->TankName, std::optional<std::string>(""));
    EXPECT_EQ(save.tankData[2]->TankName, std::nullopt);
    EXPECT_EQ(save.hangarData[3]->TankId, std::optional<std::string>(""));
    EXPECT_EQ(save.hangarData[2]->TankId, std::nullopt);
    EXPECT_EQ(save.tankData[2]->UpgrateData, nullptr);
}

TEST(SaveRoundTrip, WritesEachTextOnceAndRefersToItAfter) {
    // In the search for "Box" the \x03 is the length byte in front of the text, so longer texts
    // containing the word do not count. The literal is split because B is a hex digit and would
    // otherwise be taken into the escape.
    const std::vector<std::uint8_t> bytes = WriteSave(SampleSave());
    // "Box" names two target types; the tank's Id is also its hangar's TankId.
    EXPECT_EQ(Occurrences(bytes, "\x03" "Box"), 1u);
    EXPECT_EQ(Occurrences(bytes, "123456gablsw"), 1u);
    EXPECT_EQ(Occurrences(bytes, std::string(200, 'x')), 1u);
}

// These bytes did not come from WriteSave, so a mistake that writer and reader share, invisible in
// a round trip, would show here.
TEST(SaveRoundTrip, ReadsWhatTheOriginalRuntimeWrote) {
    const DecodedSave read = ReadSave(Testing::MonoSampleBytes());
    EXPECT_TRUE(read.Complete());
    EXPECT_EQ(GraphDump(read.payload), GraphDump(SampleSave()));
    EXPECT_EQ(read.payload.hangarData[1]->TankData, read.payload.tankData[1]);
}

TEST(SaveRoundTrip, IgnoresTheBytesAfterTheMessageEnd) {
    std::vector<std::uint8_t> bytes = WriteSave(SampleSave());
    const std::size_t streamLength = bytes.size();
    // What an older, longer save leaves behind a shorter one written over it.
    const std::vector<std::uint8_t> older = WriteSave(Testing::LargeSave(20));
    // Appends the older save from the position where the new one ends, as an overwrite without
    // truncation would leave it. The older save has to be the longer one for this range to be
    // valid.
    bytes.insert(bytes.end(), older.begin() + static_cast<std::ptrdiff_t>(streamLength), older.end());

    const DecodedSave read = ReadSave(bytes);
    EXPECT_EQ(read.streamEnd, streamLength);
    EXPECT_EQ(GraphDump(read.payload), GraphDump(SampleSave()));
}

// An empty list has capacity 0; otherwise it starts at 4 and doubles until the size fits: 5 gives
// 8, 9 gives 16 and 600 gives 1024.
TEST(SaveRoundTrip, SizesListArraysAsDotNetGrowsThem) {
    struct Case {
        std::size_t size;
        std::int32_t capacity;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{9, 16}, Case{600, 1024},
                          Case{10000, 16384}}) {
        EXPECT_EQ(ListCapacity(c.size), c.capacity) << c.size;
    }
    // Long runs of padding nulls and of null elements come back as nulls, in place.
    SavePayload save = Testing::LargeSave(600);
    // Elements 3 to 302 become null, which makes 900 elements in an array of 1024 with 124 padding
    // nulls. The first run must be kept and the padding dropped.
    save.tankData.insert(save.tankData.begin() + 3, 300, nullptr);
    const DecodedSave read = ReadSave(WriteSave(save));
    EXPECT_EQ(GraphDump(read.payload), GraphDump(save));
}

// A missing record spoils only its own root entry: entry 0 is reported as the wrong kind, found as
// "null", while the entries checked after it are still present.
TEST(SaveRoundTrip, WritesNullForAMissingRecord) {
    SavePayload save = SampleSave();
    save.data = nullptr;
    const DecodedSave read = ReadSave(WriteSave(save));
    EXPECT_EQ(read.entries[0], EntryState::WrongKind);
    EXPECT_EQ(read.found[0], "null");
    EXPECT_EQ(read.entries[1], EntryState::Present);
    EXPECT_EQ(read.entries[3], EntryState::Present);
}

}  // namespace
}  // namespace Tarnbolt
