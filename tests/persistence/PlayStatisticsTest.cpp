// The player's statistics in the side file: what is written comes back, a value that cannot be used
// costs only itself, and tiered sums and day counts hold up against odd amounts and odd clocks.
#include "engine/services_test_support.h"
#include "persistence/PlayStatistics.h"
#include "persistence/SideStore.h"
#include "platform/SideFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Engine::SideFile::Fields;
using Tarnbolt::PlayStatistics;

// A fixed moment stands in for the clock, so a first start that falls back to now can be compared
// exactly. It lies after the good sample's first start of 30 November 2026, which keeps the two
// outcomes apart.
const DateTime kNow = *DateTime::FromParts(2026, 12, 22, 10, 0, 0);

Fields FieldsOf(const std::string& json) {
    return Engine::SideFile::Parse(std::vector<std::uint8_t>(json.begin(), json.end())).fields;
}

// The tests hand in an empty list, so its size afterwards counts the problems of this one read.
PlayStatistics ReadFrom(const std::string& json, std::vector<std::string>& problems) {
    return PlayStatistics::Read(FieldsOf(json), kNow, problems);
}

/// A good statistics object with the member `name` given `value` in place of its own.
std::string WithMember(const std::string& name, const std::string& value) {
    // The numbers and tiers here are nonzero, so a member that was reset to 0 can be told from one
    // that was kept.
    std::vector<std::pair<std::string, std::string>> members = {
        {"secondsPlayed", "3725.5"},
        {"moneyEarned", R"({"money": 12.5, "tier": 4})"},
        {"targetsDestroyed", "41"},
        {"hits", "1234567"},
        {"advertisementsWatched", "3"},
        {"bestIncomePerSecond", R"({"money": 7.25, "tier": 2})"},
        {"firstStart", R"("2026-11-30T08:15:00")"},
    };
    // The JSON is put together as text so that a member can hold any value, even one of the wrong
    // kind. The value goes in raw: a text must bring its own quotes.
    std::string json = R"({"version": 1, "notation": "letters", "statistics": {)";
    // The first member gets no comma before it. WithMember("hits", "-1") gives
    // ..."targetsDestroyed": 41, "hits": -1, ... with the other members untouched. A name that is
    // not in the list leaves the object good.
    for (const auto& [member, good] : members)
        json += (member == members.front().first ? "\"" : ", \"") + member + "\": " + (member == name ? value : good);
    return json + "}}";
}

TEST(PlayStatistics, ComeBackThroughTheSideFileAsTheyWereWithTheFieldsBesideThem) {
    EngineTest::TemporaryFolder folder;
    const std::string path = (folder.Path() / "tarnbolt.side.json").string();
    PlayStatistics written;
    // The fractions used in this test (.25, .5 and .75) are exact in binary, so the values can be
    // compared with EXPECT_EQ after the trip through text.
    written.SecondsPlayed = 98765.25;
    written.MoneyEarned.Add(3.5f, 211);
    // This count is above 2^32, so passing it through a 32-bit integer would change it.
    written.TargetsDestroyed = 123456789012;
    written.Hits = 9007199254740992;  // 2^53, the largest count a JSON number holds exactly
    written.AdvertisementsWatched = 17;
    written.NoteIncomePerSecond(456.75, 9);
    written.FirstStart = *DateTime::FromParts(2025, 2, 28, 23, 59, 58);

    Tarnbolt::SideStore store;
    // A field of another owner in the same store, which has to survive the writing of the
    // statistics.
    store.Fields().SetText("notation", "engineering");
    written.Write(store.Fields());
    store.Save(path);
    EXPECT_NE(EngineTest::ReadWholeFile(path).find(R"("statistics": {)"), std::string::npos)
        << "one object under one name";

    Tarnbolt::SideStore loaded;
    // A second store is loaded from the path, so the values below come from the file and not from
    // the first store's memory.
    loaded.Load(path);
    std::vector<std::string> problems;
    const PlayStatistics read = PlayStatistics::Read(loaded.Fields(), kNow, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read.SecondsPlayed, 98765.25);
    EXPECT_EQ(read.MoneyEarned.Money, 3.5);
    EXPECT_EQ(read.MoneyEarned.Tier, 211);
    EXPECT_EQ(read.TargetsDestroyed, 123456789012);
    EXPECT_EQ(read.Hits, 9007199254740992);
    EXPECT_EQ(read.AdvertisementsWatched, 17);
    EXPECT_EQ(read.BestIncomePerSecond.Money, 456.75);
    EXPECT_EQ(read.BestIncomePerSecond.Tier, 9);
    EXPECT_EQ(read.FirstStart, written.FirstStart);
    EXPECT_EQ(loaded.Fields().Text("notation"), "engineering");
}

TEST(PlayStatistics, AMissingFieldStartsAfreshAtNowWithoutAWordAndOneOfAnotherKindIsNamed) {
    // No field at all, then an array and a text under the right name. The first reports nothing;
    // the other two report one problem each.
    for (const char* json : {R"({"version": 1})", R"({"version": 1, "statistics": [1, 2]})",
                             R"({"version": 1, "statistics": "12 hits"})"}) {
        std::vector<std::string> problems;
        const PlayStatistics read = ReadFrom(json, problems);
        EXPECT_EQ(read.Hits, 0) << json;
        EXPECT_EQ(read.SecondsPlayed, 0) << json;
        EXPECT_EQ(read.MoneyEarned.Money, 0) << json;
        EXPECT_EQ(read.FirstStart, kNow) << json;
        const bool missing = std::string(json).find("statistics") == std::string::npos;
        EXPECT_EQ(problems,
                  missing ? std::vector<std::string>{} : std::vector<std::string>{"statistics is not an object"})
            << json;
    }
}

TEST(PlayStatistics, AValueThatCannotBeUsedStartsAfreshAloneAndTheOthersAreKept) {
    struct Case {
        const char* name;
        const char* value;
    };
    // Each value is valid JSON but not usable for its member: counts that are negative,
    // fractional, text or too large for 64 bits, amounts without a tier or with a fractional one,
    // a tier of 3000000000 above the 32-bit maximum of 2147483647, and dates in another format, on
    // 30 February, with a trailing Z or as a number.
    const Case cases[] = {
        {"hits", "-1"},
        {"hits", "1.5"},
        {"hits", "\"12\""},
        {"hits", "1e300"},
        {"targetsDestroyed", "null"},
        {"advertisementsWatched", "true"},
        {"secondsPlayed", "-3"},
        {"secondsPlayed", "{}"},
        {"moneyEarned", "7"},
        {"moneyEarned", R"({"money": 5})"},
        {"moneyEarned", R"({"money": -5, "tier": 1})"},
        {"moneyEarned", R"({"money": 5, "tier": 1.5})"},
        {"bestIncomePerSecond", R"({"money": 5, "tier": 3000000000})"},
        {"firstStart", "\"22.12.2026 10:00:00\""},
        {"firstStart", "\"2026-02-30T10:00:00\""},
        {"firstStart", "\"2026-12-22T10:00:00Z\""},
        {"firstStart", "20261222"},
    };
    // Replacing hits with its own good value yields the undamaged object, the baseline for the
    // members that must be kept.
    std::vector<std::string> none;
    const PlayStatistics good = ReadFrom(WithMember("hits", "1234567"), none);
    ASSERT_TRUE(none.empty());
    for (const Case& broken : cases) {
        std::vector<std::string> problems;
        const PlayStatistics read = ReadFrom(WithMember(broken.name, broken.value), problems);
        const std::string name = broken.name;
        ASSERT_EQ(problems.size(), 1u) << name << " = " << broken.value;
        // rfind with position 0 can match at the start alone, so this checks that the message
        // begins with the member's name.
        EXPECT_EQ(problems[0].rfind(name + " is not ", 0), 0u) << problems[0];
        // From here on the broken member is expected at its fresh value and the others at the
        // baseline. Amounts are compared by tier, as the good tiers 4 and 2 differ from the fresh
        // 0.
        EXPECT_EQ(read.Hits, name == "hits" ? 0 : good.Hits) << name << " = " << broken.value;
        EXPECT_EQ(read.TargetsDestroyed, name == "targetsDestroyed" ? 0 : good.TargetsDestroyed);
        EXPECT_EQ(read.AdvertisementsWatched, name == "advertisementsWatched" ? 0 : good.AdvertisementsWatched);
        EXPECT_EQ(read.SecondsPlayed, name == "secondsPlayed" ? 0 : good.SecondsPlayed);
        EXPECT_EQ(read.MoneyEarned.Tier, name == "moneyEarned" ? 0 : good.MoneyEarned.Tier);
        EXPECT_EQ(read.BestIncomePerSecond.Tier, name == "bestIncomePerSecond" ? 0 : good.BestIncomePerSecond.Tier);
        EXPECT_EQ(read.FirstStart, name == "firstStart" ? kNow : good.FirstStart);
    }
}

TEST(PlayStatistics, PaymentsAddUpAcrossTiersAndWhatIsNoAmountAddsNothing) {
    PlayStatistics::Amount sum;
    for (int i = 0; i < 1000; ++i) sum.Add(1, 0);
    EXPECT_EQ(sum.Money, 1);
    EXPECT_EQ(sum.Tier, 1) << "a thousand payments of 1 are 1 K";

    // 1 at tier 1 is worth 1 / 1000^2 = 0.000001 at tier 3, which gives 5.000001.
    sum.Add(5, 3);
    EXPECT_EQ(sum.Tier, 3);
    EXPECT_NEAR(sum.Money, 5.000001, 1e-12) << "the smaller sum is kept below the larger payment";

    // 0.5 at tier -1 is 0.5 / 1000^4 = 5e-13 at tier 3, below the tolerance of 1e-12 used
    // afterwards.
    sum.Add(0.5, -1);  // a tier below 0 is worth its fraction of tier 0
    // Tier 5 is above the sum's tier 3, so a rejected amount that still raised the tier would
    // show.
    for (double nothing : {0.0, -4.0, std::nan(""), std::numeric_limits<double>::infinity()}) sum.Add(nothing, 5);
    EXPECT_EQ(sum.Tier, 3);
    EXPECT_NEAR(sum.Money, 5.000001, 1e-12);

    PlayStatistics::Amount small;
    small.Add(999, 1);
    // 1 at tier 2 equals 1000 at tier 1 and so beats 999 there, although its money figure is
    // smaller.
    PlayStatistics::Amount large;
    large.Add(1, 2);
    EXPECT_TRUE(small < large);
    EXPECT_FALSE(large < small);
    EXPECT_TRUE(PlayStatistics::Amount{} < small) << "nothing is below any amount, whatever its tier";

    PlayStatistics statistics;
    statistics.NoteIncomePerSecond(2, 3);
    // 900 at tier 2 is 0.9 at tier 3, less than the 2 already noted.
    statistics.NoteIncomePerSecond(900, 2);
    EXPECT_EQ(statistics.BestIncomePerSecond.Tier, 3) << "a lower rate does not replace the best";
    // 2500 at tier 3 is carried over to 2.5 at tier 4 when it becomes the best.
    statistics.NoteIncomePerSecond(2500, 3);
    EXPECT_EQ(statistics.BestIncomePerSecond.Tier, 4);
    EXPECT_EQ(statistics.BestIncomePerSecond.Money, 2.5);
}

TEST(PlayStatistics, DaysAreWholeDaysSinceTheFirstStartAndAClockSetBackGivesNoneAndNoTime) {
    PlayStatistics statistics;
    statistics.FirstStart = kNow;
    struct Case {
        TimeSpan since;
        std::int64_t days;
    };
    // One second short of a day counts as 0 and 30 days and 5 hours as 30. Three days or one
    // second before the first start gives 0, not a negative count.
    const Case cases[] = {
        {TimeSpan::FromParts(0, 23, 59, 59), 0}, {TimeSpan::FromParts(1, 0, 0, 0), 1},
        {TimeSpan::FromParts(30, 5, 0, 0), 30},  {TimeSpan::FromParts(-3, 0, 0, 0), 0},
        {TimeSpan::FromParts(0, 0, 0, -1), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(statistics.DaysSinceFirstStart(kNow + c.since), c.days) << c.days;

    statistics.AddPlayed(2.5);
    // Adding -10 would bring the total to -7.5, and a NaN or infinity would stay in it for good,
    // so these leave the 2.5 as it is.
    for (double odd : {-10.0, std::nan(""), std::numeric_limits<double>::infinity()}) statistics.AddPlayed(odd);
    EXPECT_EQ(statistics.SecondsPlayed, 2.5);
}

}  // namespace
