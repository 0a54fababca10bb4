/*
 * Turns the play statistics into fields of the side file and back, and does the tiered-money
 * arithmetic behind two of them. Read hands each member to a MemberReader, so one unusable value
 * costs only itself and a line in the problem list; Write builds the same members anew.
 * Amount::Add is where amounts are normalised, in play as well as on loading, and the comparison
 * of two amounts relies on that. Member names are written out in both Read and Write and must stay
 * equal: a name changed on one side is read as absent, without a problem being noted.
 */
#include "persistence/PlayStatistics.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

namespace Tarnbolt {

namespace {

using Engine::SideFile::Fields;

/// Counts are kept as JSON numbers, which hold whole numbers exactly up to 2^53.
constexpr double kLargestCount = 9007199254740992.0;

// Takes 64 bits because the callers negate a 32-bit tier or subtract two of them. From 103 tiers
// up the result is infinity, and a finite amount divided by it becomes 0, which is what so small a
// share is worth.
double Thousands(std::int64_t tiers) { return std::pow(1000.0, static_cast<double>(tiers)); }

/// The date as "2026-12-22T10:00:00": the same in every culture, so a change of the device's
/// language cannot make it unreadable.
std::string DateText(Engine::DateTime date) {
    char text[32];
    // The zero padding gives the fixed widths that ParseDateText asks for: March is written as 03,
    // not 3.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.Year(), date.Month(), date.Day(),
                  date.Hour(), date.Minute(), date.Second());
    return text;
}

// Checks the whole shape before reading a digit, so the number helper needs no checks of its own.
// Only the shape is judged here: "2026-99-99T10:00:00" passes the loop, and its parts go to
// FromParts as they are.
std::optional<Engine::DateTime> ParseDateText(std::string_view text) {
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";  // d: a digit
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool fits = shape[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == shape[i];
        if (!fits) return std::nullopt;
    }
    const auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    return Engine::DateTime::FromParts(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2),
                                       number(17, 2));
}

/// Reads the members of one statistics object, each on its own: a member that cannot be used is
/// named in `problems` and left at its fresh value.
class MemberReader {
public:
    MemberReader(const Fields& members, std::vector<std::string>& problems) : members_(members), problems_(problems) {}

    void Seconds(const char* name, double& value) {
        // An absent member is not a problem: it keeps its fresh value and nothing is noted. The
        // other readers below do the same.
        if (!members_.Has(name)) return;
        const std::optional<double> read = members_.Number(name);
        if (read && std::isfinite(*read) && *read >= 0) {
            value = *read;
        } else {
            problems_.push_back(std::string(name) + " is not a number of seconds from 0");
        }
    }

    void Count(const char* name, std::int64_t& value) {
        if (!members_.Has(name)) return;
        const std::optional<double> read = members_.Number(name);
        // The check must come before the cast: converting a double that is out of the integer's
        // range is undefined in C++.
        if (IsWholeCount(read)) {
            value = static_cast<std::int64_t>(*read);
        } else {
            problems_.push_back(std::string(name) + " is not a whole number from 0");
        }
    }

    void Money(const char* name, PlayStatistics::Amount& value) {
        if (!members_.Has(name)) return;
        const std::optional<Fields> amount = members_.Object(name);
        // A missing object, or a missing or non-numeric money, becomes -1, which the range check
        // below refuses like a negative amount.
        const double money = amount ? amount->Number("money").value_or(-1) : -1;
        const std::optional<double> tier = amount ? amount->Number("tier") : std::nullopt;
        if (std::isfinite(money) && money >= 0 && IsWholeCount(tier) &&
            *tier <= std::numeric_limits<std::int32_t>::max()) {
            // Emptied first because Add adds to what is there. Going through Add also normalises
            // what the file says: money 1500 at tier 0 is kept as 1.5 at tier 1.
            value = {};
            value.Add(money, static_cast<std::int32_t>(*tier));
        } else {
            problems_.push_back(std::string(name) +
                                " is not an amount {\"money\": from 0, \"tier\": a whole number from 0}");
        }
    }

    void Date(const char* name, Engine::DateTime& value) {
        if (!members_.Has(name)) return;
        const std::optional<std::string> text = members_.Text(name);
        if (const std::optional<Engine::DateTime> date = text ? ParseDateText(*text) : std::nullopt) {
            value = *date;
        } else {
            problems_.push_back(std::string(name) + " is not a date such as \"2026-12-22T10:00:00\"");
        }
    }

private:
    static bool IsWholeCount(std::optional<double> value) {
        // NaN fails the first comparison, and an empty optional fails before it is read.
        return value && *value >= 0 && *value <= kLargestCount && std::floor(*value) == *value;
    }

    // Both are references, so a reader must not outlive the fields and the problem list it was
    // made with.
    const Fields& members_;
    std::vector<std::string>& problems_;
};

Fields AmountFields(const PlayStatistics::Amount& amount) {
    Fields fields;
    fields.SetNumber("money", amount.Money);
    fields.SetNumber("tier", amount.Tier);
    return fields;
}

}  // namespace

void PlayStatistics::Amount::Add(double money, std::int32_t tier) {
    // Written as a negation so that NaN, for which each comparison is false, is turned away too.
    if (!(money > 0) || !std::isfinite(money)) return;
    // A negative tier is brought up to 0 first: 5 at tier -1 becomes 0.005 at tier 0.
    if (tier < 0) {
        money /= Thousands(-static_cast<std::int64_t>(tier));
        tier = 0;
    }
    if (Money == 0) {
        Money = money;
        Tier = tier;
    } else if (tier > Tier) {
        // The sum is taken at the higher of the two tiers: 500 at tier 0 plus a new 2 at tier 1
        // gives 2 + 0.5 = 2.5 at tier 1. The branch below is the mirror case.
        Money = money + Money / Thousands(static_cast<std::int64_t>(tier) - Tier);
        Tier = tier;
    } else {
        Money += money / Thousands(static_cast<std::int64_t>(Tier) - tier);
    }
    // 999 + 501 = 1500 at tier 0 becomes 1.5 at tier 1. The limit on Tier keeps the increment from
    // overflowing.
    while (Money >= 1000 && Tier < std::numeric_limits<std::int32_t>::max()) {
        Money /= 1000;
        ++Tier;
    }
    // The other direction: 0.5 at tier 1 becomes 500 at tier 0. At tier 0 it stops, so an amount
    // below 1 stays a fraction there.
    while (Money < 1 && Tier > 0) {
        Money *= 1000;
        --Tier;
    }
}

bool PlayStatistics::Amount::operator<(const Amount& other) const {
    // Zero is compared by money alone, whatever tier it carries. Otherwise the tier decides first,
    // which is right only for normalised amounts: 999 at tier 1 is less than 1 at tier 2.
    if (Money == 0 || other.Money == 0) return Money < other.Money;
    return Tier != other.Tier ? Tier < other.Tier : Money < other.Money;
}

void PlayStatistics::AddPlayed(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) SecondsPlayed += seconds;
}

void PlayStatistics::NoteIncomePerSecond(double money, std::int32_t tier) {
    // The fresh Amount normalises the rate before it is compared. A rate that Add turns away stays
    // 0 and so never replaces the best.
    Amount rate;
    rate.Add(money, tier);
    if (BestIncomePerSecond < rate) BestIncomePerSecond = rate;
}

std::int64_t PlayStatistics::DaysSinceFirstStart(Engine::DateTime now) const {
    const Engine::TimeSpan since = now - FirstStart;
    // Counts full 24-hour spans, not calendar dates: from 23:00 to 01:00 the next day is 0 days,
    // and 47 hours are 1.
    return since.TotalMicroseconds() > 0 ? since.TotalMicroseconds() / Engine::TimeSpan::MicrosecondsPerDay : 0;
}

PlayStatistics PlayStatistics::Read(const Fields& fields, Engine::DateTime now, std::vector<std::string>& problems) {
    PlayStatistics statistics;
    // Set before anything is read, so each way out has a first start, even when the stored date
    // cannot be used.
    statistics.FirstStart = now;
    if (!fields.Has(FieldName)) return statistics;
    const std::optional<Fields> members = fields.Object(FieldName);
    if (!members) {
        problems.push_back(std::string(FieldName) + " is not an object");
        return statistics;
    }
    MemberReader read(*members, problems);
    read.Seconds("secondsPlayed", statistics.SecondsPlayed);
    read.Money("moneyEarned", statistics.MoneyEarned);
    read.Count("targetsDestroyed", statistics.TargetsDestroyed);
    read.Count("hits", statistics.Hits);
    read.Count("advertisementsWatched", statistics.AdvertisementsWatched);
    read.Money("bestIncomePerSecond", statistics.BestIncomePerSecond);
    read.Date("firstStart", statistics.FirstStart);
    return statistics;
}

void PlayStatistics::Write(Fields& fields) const {
    Fields members;
    members.SetNumber("secondsPlayed", SecondsPlayed);
    members.SetObject("moneyEarned", AmountFields(MoneyEarned));
    members.SetNumber("targetsDestroyed", static_cast<double>(TargetsDestroyed));
    members.SetNumber("hits", static_cast<double>(Hits));
    members.SetNumber("advertisementsWatched", static_cast<double>(AdvertisementsWatched));
    members.SetObject("bestIncomePerSecond", AmountFields(BestIncomePerSecond));
    members.SetText("firstStart", DateText(FirstStart));
    fields.SetObject(FieldName, members);
}

}  // namespace Tarnbolt
