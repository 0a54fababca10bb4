// What the game can use of a save the reader accepts: records it would crash or run away on are
// repaired, and lists the runtime writes with room to spare are read.

#include "GraphDump.h"
#include "SampleSave.h"

#include "persistence/NrbfFormat.h"
#include "persistence/NrbfParser.h"
#include "persistence/SaveFormatError.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveSalvage.h"
#include "persistence/SaveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Tarnbolt {
namespace {

// A NaN fails every ordered comparison, so neither "value < 0" nor "value > limit" catches it. The
// rows below damage fields with it as well as with infinities, which do compare.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// One row of the table. damage edits a fresh sample save, repair is a whole line that must be
// among those SalvageRecords returns, and check looks at the save afterwards. The line is matched
// in full, so its leading count is tested along with its wording.
struct SalvageCase {
    const char* name;
    std::function<void(SavePayload&)> damage;
    const char* repair;
    std::function<void(const SavePayload&)> check;
    // Rows that leave this out run on the default limits. Rows whose expected numbers come from
    // content, such as the top tier 5, pass kContent.
    SaveValueLimits limits = {};
};

// Limits as content gives them: six money tiers, two hangar levels (thresholds 10 and 20), build
// times of 5 s and 5 s more per hangar, tank guns within 0.1 … 30 s of reload and 0.05 … 40 spread.
const SaveValueLimits kContent = [] {
    // Filling the limits inside a lambda that is called on the spot lets them be set field by
    // field and still end up const.
    SaveValueLimits limits;
    // An index, not a count: six tiers are numbered 0 to 5.
    limits.LastMoneyTier = 5;
    // Two thresholds make levels 0 to 2. A hangar at level n holds less experience than entry n,
    // so level 0 stops at 9, and level 2, which has no entry, is the top.
    limits.XpLevelHangar = {10, 20};
    limits.FirstBuildTime = 5;
    // The hangar at index i is built in 5 + 5 * i seconds: 5, 10 and 15 for the three of the
    // sample.
    limits.BuildTimePerHangar = 5;
    limits.ReloadGun = {0.1f, 30, 1.6f};
    limits.GunSpread = {0.05f, 40, 2.5f};
    return limits;
}();

// SalvageRecords repairs the save in place and returns one line for each kind of repair it made. A
// row may therefore cause several lines, of which it names one; its check covers the other fields
// it damaged.
TEST(SaveSalvage, RepairsWhatTheGameCannotUseAndSaysWhatItDid) {
    const std::vector<SalvageCase> cases{
        {"null hangar", [](SavePayload& s) { s.hangarData.insert(s.hangarData.begin() + 1, nullptr); },
         "1 null elements of the hangar list dropped",
         [](const SavePayload& s) { EXPECT_EQ(s.hangarData.size(), 3u); }},
        {"null tanks", [](SavePayload& s) { s.tankData.insert(s.tankData.end(), 2, nullptr); },
         "2 null elements of the tank list dropped", [](const SavePayload& s) { EXPECT_EQ(s.tankData.size(), 3u); }},
        {"null target", [](SavePayload& s) { s.hangarData[2]->targetsData.push_back(nullptr); },
         "1 null elements of a hangar's target list dropped",
         [](const SavePayload& s) { EXPECT_EQ(s.hangarData[2]->targetsData.size(), 2u); }},
        {"hangar listed 100,000 times",
         [](SavePayload& s) { s.hangarData.insert(s.hangarData.end(), 100'000, s.hangarData[0]); },
         "100000 repeated records of the hangar list kept once",
         [](const SavePayload& s) {
             // The copies were appended, so what must remain is the first occurrence of each
             // hangar in the old order. The destroyed counts 0 and 2 tell the first and third
             // hangar apart. The assertion comes first because the next lines index the list.
             ASSERT_EQ(s.hangarData.size(), 3u);
             EXPECT_EQ(s.hangarData[0]->AmountDestroyedTargets, 0);
             EXPECT_EQ(s.hangarData[2]->AmountDestroyedTargets, 2);
         }},
        {"tank listed twice", [](SavePayload& s) { s.tankData.push_back(s.tankData[1]); },
         "1 repeated records of the tank list kept once",
         [](const SavePayload& s) { EXPECT_EQ(s.tankData.size(), 3u); }},
        {"target listed twice",
         [](SavePayload& s) { s.hangarData[0]->targetsData.push_back(s.hangarData[0]->targetsData[0]); },
         "1 repeated records of a hangar's target list kept once",
         [](const SavePayload& s) { EXPECT_EQ(s.hangarData[0]->targetsData.size(), 2u); }},
        {"no upgrade record", [](SavePayload& s) { s.tankData[1]->UpgrateData = nullptr; },
         "1 tanks without an upgrade record given a new empty one",
         [](const SavePayload& s) {
             // Ends this check before the next line would follow a null pointer.
             ASSERT_NE(s.tankData[1]->UpgrateData, nullptr);
             EXPECT_EQ(s.tankData[1]->UpgrateData->MoneyAddLevel, 0);
             // The hangar reaches the tank through its own pointer to the same record. Comparing
             // the pointers shows that both paths see one new upgrade record, not two equal ones.
             EXPECT_EQ(s.hangarData[1]->TankData->UpgrateData, s.tankData[1]->UpgrateData) << "one tank, one repair";
         }},
        {"NaN highest money", [](SavePayload& s) { s.data->MaxMoney = NaN; },
         "1 highest money amounts that were not a finite number of at least 0 set to the wallet",
         [](const SavePayload& s) {
             // 512.25 is the sample's wallet amount, taken over in place of the NaN. The tier is
             // checked too, because an amount is read together with its tier.
             EXPECT_EQ(s.data->MaxMoney, 512.25f);
             EXPECT_EQ(s.data->MaxMoneyTier, 3);
         }},
        {"infinite wallet and highest money",
         [](SavePayload& s) {
             // With both amounts bad the order of the repairs matters: the wallet becomes 0 first,
             // and the highest money then takes that 0. The other way round, the highest money
             // would take over the infinity.
             s.data->Money = Infinity;
             s.data->MaxMoney = -Infinity;
         },
         "1 wallet amounts that were not a finite number of at least 0 set to 0",
         [](const SavePayload& s) {
             EXPECT_EQ(s.data->Money, 0);
             EXPECT_EQ(s.data->MaxMoney, 0) << "the repaired wallet";
         }},
        {"prices",
         [](SavePayload& s) {
             // Three kinds of bad amount in three kinds of record. Repairs are counted by kind of
             // record, so the expected line says 1 for the tank upgrade and not 3.
             s.hangarData[0]->Price = NaN;
             s.tankData[0]->UpgrateData->GunSpreadPrice = -1;
             s.targetDriver->SpeedPrice = Infinity;
         },
         "1 tank upgrade amounts that were not a finite number of at least 0 set to 0",
         [](const SavePayload& s) {
             EXPECT_EQ(s.hangarData[0]->Price, 0);
             EXPECT_EQ(s.tankData[0]->UpgrateData->GunSpreadPrice, 0);
             EXPECT_EQ(s.targetDriver->SpeedPrice, 0);
         }},
        {"tiers past the suffix table",
         [](SavePayload& s) {
             // The largest integer falls to the last tier, 5, while -5 and the smallest integer
             // both rise to 0. Each field has its own line, hence a count of 1 for Data.MoneyTier.
             s.data->MoneyTier = std::numeric_limits<std::int32_t>::max();
             s.hangarData[1]->PriceTier = -5;
             s.targetDriver->SpeedPriceTier = std::numeric_limits<std::int32_t>::min();
         },
         "1 Data.MoneyTier values outside their range set to the nearest end of it",
         [](const SavePayload& s) {
             EXPECT_EQ(s.data->MoneyTier, 5);
             EXPECT_EQ(s.hangarData[1]->PriceTier, 0);
             EXPECT_EQ(s.targetDriver->SpeedPriceTier, 0);
         },
         kContent},
        {"a level past the level table and experience past its threshold",
         [](SavePayload& s) {
             s.hangarData[2]->Level = std::numeric_limits<std::int32_t>::max();
             // Level 0 ends at 10 experience, so 50 is brought down to 10 - 1 = 9; the hangar does
             // not gain a level from it.
             s.hangarData[0]->XpLevel = 50;
         },
         "1 HangarData.XpLevel values outside their range set to the nearest end of it",
         [](const SavePayload& s) {
             EXPECT_EQ(s.hangarData[2]->Level, 2) << "the top level";
             EXPECT_EQ(s.hangarData[0]->XpLevel, 9) << "below level 0's threshold";
         },
         kContent},
        {"build times",
         [](SavePayload& s) {
             // A NaN gives way to the hangar's own starting time, 5 + 5 * 2 = 15. The value on the
             // next line is a number, just too large, and is cut to ten times the second hangar's
             // time, 10 * (5 + 5) = 100. These two make up the count of 2; the remaining times are
             // counted apart.
             s.hangarData[2]->BuildTime = NaN;
             s.hangarData[1]->BuildTime = 1e30f;
             // Remaining time is bounded by the hangar's build time, so infinity becomes 5 here,
             // and -3 below becomes 0.
             s.hangarData[0]->RemainingBuildTime = Infinity;
             s.hangarData[1]->RemainingBuildTime = -3;
         },
         "2 HangarData.BuildTime values that were not a number or outside their range set to the nearest sound value",
         [](const SavePayload& s) {
             EXPECT_EQ(s.hangarData[2]->BuildTime, 15) << "the build time the third hangar was created with";
             EXPECT_EQ(s.hangarData[1]->BuildTime, 100) << "ten times the second hangar's";
             EXPECT_EQ(s.hangarData[0]->RemainingBuildTime, 5) << "its whole build time";
             EXPECT_EQ(s.hangarData[1]->RemainingBuildTime, 0);
         },
         kContent},
        {"counts",
         [](SavePayload& s) {
             // The expected line names AmountTargets, which this row leaves alone. The space is
             // raised from -5 to 1 first, and the stock is then measured against the repaired
             // space and cut to 1.
             s.hangarData[0]->AmountSpaceTargets = -5;
             s.hangarData[1]->AmountDestroyedTargets = std::numeric_limits<std::int32_t>::max();
             s.hangarData[2]->targetsData[0]->AmountDestroyedTargets = -5;
             s.tankData[0]->UpgrateData->MoneyAddLevel = std::numeric_limits<std::int32_t>::min();
         },
         "1 HangarData.AmountTargets values outside their range set to the nearest end of it",
         [](const SavePayload& s) {
             EXPECT_EQ(s.hangarData[0]->AmountSpaceTargets, 1);
             EXPECT_EQ(s.hangarData[0]->AmountTargets, 1) << "the stock fits the repaired space";
             // This row passes no limits of its own, so the ceiling on counts holds without
             // content.
             EXPECT_EQ(s.hangarData[1]->AmountDestroyedTargets, SaveValueLimits::LargestCount);
             EXPECT_EQ(s.hangarData[2]->targetsData[0]->AmountDestroyedTargets, 0);
             EXPECT_EQ(s.tankData[0]->UpgrateData->MoneyAddLevel, 0);
         }},
        {"gun values",
         [](SavePayload& s) {
             s.tankData[0]->UpgrateData->ReloadGun = -Infinity;
             s.tankData[1]->UpgrateData->GunSpread = NaN;
             s.tankData[2]->UpgrateData->GunSpread = 1e20f;
         },
         "2 UpgrateTankData.GunSpread values that were not a number or outside their range set to the nearest sound "
         "value",
         [](const SavePayload& s) {
             EXPECT_EQ(s.tankData[0]->UpgrateData->ReloadGun, 0.1f);
             EXPECT_EQ(s.tankData[1]->UpgrateData->GunSpread, 2.5f) << "the stand-in";
             EXPECT_EQ(s.tankData[2]->UpgrateData->GunSpread, 40);
         },
         kContent},
    };
    for (const SalvageCase& c : cases) {
        // Names the row in failures, including those raised inside its check, which would
        // otherwise show just a line of the table.
        SCOPED_TRACE(c.name);
        // Built anew for each row, since both the damage and the repair change it.
        SavePayload save = Testing::LargeSave(3);
        c.damage(save);
        const std::vector<std::string> repairs = SalvageRecords(save, c.limits);
        EXPECT_NE(std::find(repairs.begin(), repairs.end(), c.repair), repairs.end())
            << ::testing::PrintToString(repairs);
        c.check(save);
        // A second pass must find nothing. This catches a repair that sets a value another rule
        // rejects, or one that runs before the value it depends on is repaired.
        EXPECT_TRUE(SalvageRecords(save, c.limits).empty()) << "a repaired save needs nothing more";
    }
}

TEST(SaveSalvage, ASaveTheGameWritesNeedsNoRepair) {
    SavePayload save = Testing::LargeSave(50);
    // Dumped before the call because the salvage works in place. An empty list of repairs alone
    // would not reveal a change made without a line for it.
    const std::string before = Testing::GraphDump(save);
    EXPECT_TRUE(SalvageRecords(save).empty());
    EXPECT_EQ(Testing::GraphDump(save), before);
    SaveValueLimits content = kContent;
    // With kContent's two thresholds, levels above 2 would be lowered and reported.
    content.XpLevelHangar.assign(30, 10);  // the sample's hangars stand at levels up to 29
    EXPECT_TRUE(SalvageRecords(save, content).empty());
    EXPECT_EQ(Testing::GraphDump(save), before);
}

// A list whose array is far longer than the file: the runtime writes this for a list that once
// held many elements, and a run of nulls covers any length in five bytes.
TEST(ListCapacity, AnArrayLongerThanTheBytesLeftIsRead) {
    SavePayload save = Testing::LargeSave(3);
    std::vector<std::uint8_t> bytes = WriteSave(save);
    // Parsed for the byte offsets of records and values. They hold for the bytes as they are now,
    // so the length is overwritten first, which moves nothing, and the null is swapped last.
    const Nrbf::Graph graph = Nrbf::ParseStream(bytes, {});
    const Nrbf::Object* array = nullptr;
    for (const Nrbf::Object& object : graph.objects) {
        if (object.kind == Nrbf::ObjectKind::RecordArray && object.recordClass == RecordClass::TankData)
            array = &object;
    }
    ASSERT_NE(array, nullptr);
    // Three tanks and one padding null in an array of 4: make it 100,000 with a run of 99,997.
    const Nrbf::Value& padding = graph.values[array->firstValue + array->valueCount - 1];
    ASSERT_EQ(padding.kind, Nrbf::Value::Kind::Null);
    // The length follows the record type, object id, array kind and rank, 1 + 4 + 1 + 4 = 10 bytes
    // into the record.
    const std::size_t lengthAt = array->offset + 10u;
    const std::int32_t capacity = 100'000;
    // Lengths are stored low byte first: 100,000 is 0x000186A0 and becomes A0 86 01 00.
    for (int i = 0; i < 4; ++i) bytes[lengthAt + i] = static_cast<std::uint8_t>(capacity >> (8 * i));
    const std::int32_t run = capacity - 3;
    std::vector<std::uint8_t> nulls{static_cast<std::uint8_t>(Nrbf::RecordType::ObjectNullMultiple)};
    for (int i = 0; i < 4; ++i) nulls.push_back(static_cast<std::uint8_t>(run >> (8 * i)));
    // A single null is a record of one byte, so this removes it whole. It must go before the
    // insert, which would otherwise put the new record's first byte at this position.
    bytes.erase(bytes.begin() + padding.offset);
    bytes.insert(bytes.begin() + padding.offset, nulls.begin(), nulls.end());
    // Keeps the test to its point: the declared 100,000 elements must far exceed the bytes in the
    // file.
    ASSERT_LT(bytes.size(), 10'000u);

    const DecodedSave read = ReadSave(bytes);
    // The padding must not turn up as tanks: the dump has to match that of the save with three.
    EXPECT_EQ(Testing::GraphDump(read.payload), Testing::GraphDump(save));
}

TEST(ListCapacity, ASaveOfALongListOfNullsReadsBackAndNullsAreCapped) {
    SavePayload save = Testing::LargeSave(2);
    // The nulls go between the two hangars, so they are elements of the list, 2002 in all, and not
    // padding behind it.
    save.hangarData.insert(save.hangarData.begin() + 1, 2000, nullptr);
    const std::vector<std::uint8_t> bytes = WriteSave(save);
    // The loop binds to a member of the returned graph, which keeps that temporary alive until the
    // loop ends.
    for (const Nrbf::Object& object : Nrbf::ParseStream(bytes, {}).objects) {
        if (object.kind == Nrbf::ObjectKind::RecordArray && object.recordClass == RecordClass::HangarData) {
            // The writer gives the list an array with spare room: 2002 elements go into 2048
            // places.
            ASSERT_EQ(object.length, 2048);
            ASSERT_LT(bytes.size() - object.offset, 2048u) << "the array is longer than the rest of the file";
        }
    }
    const DecodedSave read = ReadSave(bytes);
    ASSERT_EQ(read.payload.hangarData.size(), 2002u);
    // Reading leaves null elements where they are; dropping them is the work of SalvageRecords.
    EXPECT_EQ(read.payload.hangarData[500], nullptr);
    EXPECT_EQ(Testing::GraphDump(read.payload), Testing::GraphDump(save));

    SaveReadLimits limits;
    // One less than the 2000 nulls inserted above.
    limits.maxListNulls = 1999;
    try {
        ReadSave(bytes, limits);
        // Reached when ReadSave returns instead of throwing.
        ADD_FAILURE() << "accepted";
    } catch (const SaveFormatError& error) {
        EXPECT_NE(error.Problem().find("more null elements than the 1999 a save may have"), std::string::npos)
            << error.what();
    }
}

TEST(SaveWriter, RefusesWhatTheReaderWouldRefuseAndNamesIt) {
    struct Case {
        const char* name;
        // Either argument may be changed: a row can enlarge the save or lower a cap, which lets a
        // small save run into it.
        std::function<void(SavePayload&, SaveReadLimits&)> make;
        const char* says;
    };
    const std::vector<Case> cases{
        {"long text",
         [](SavePayload& s, SaveReadLimits&) {
             s.hangarData[0]->targetsData[0]->NameTarget = std::string(70'000, 'x');
         },
         "NameTarget of a Tarnbolt.TargetData is a text of 70000 bytes, more than the 65536 a save may hold"},
        {"long list", [](SavePayload&, SaveReadLimits& l) { l.maxArrayLength = 2; },
         "a list of Tarnbolt.TankData has 3 elements, more than the 2 a save may hold"},
        {"many records", [](SavePayload&, SaveReadLimits& l) { l.maxRecords = 20; }, "records, more than the 20"},
        {"large file", [](SavePayload&, SaveReadLimits& l) { l.maxFileBytes = 1000; }, "bytes, more than the 1000"},
    };
    for (const Case& c : cases) {
        SavePayload save = Testing::LargeSave(3);
        SaveReadLimits limits;
        c.make(save, limits);
        try {
            // The same limits type serves ReadSave and WriteSave. The library name is spelled out
            // because the limits come after it.
            WriteSave(save, Nrbf::LibraryName, limits);
            ADD_FAILURE() << c.name << ": written";
        } catch (const SaveTooLargeError& error) {
            // A part of the message is enough, so rows can leave out the exact number of records
            // or bytes in the sample.
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << c.name << ": " << error.what();
        }
    }
    // At the caps exactly, the file is written and read back.
    SavePayload save = Testing::LargeSave(1);
    // The cap is inclusive: 65,536 bytes pass and must pass on both sides, or the writer could
    // make a file the reader refuses.
    save.hangarData[0]->targetsData[0]->NameTarget = std::string(SaveReadLimits{}.maxStringBytes, 'x');
    EXPECT_EQ(Testing::GraphDump(ReadSave(WriteSave(save)).payload), Testing::GraphDump(save));
}

}  // namespace
}  // namespace Tarnbolt
