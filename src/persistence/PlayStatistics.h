#pragma once
// The player's own numbers: time played, money earned, targets destroyed, hits, advertisements
// watched, the best income per second and the date of the first start. Each is counted where it
// happens (a hit, a death, a payment, a finished advertisement, a frame) and never recomputed from
// the save. Kept in the side file under "statistics" (docs/side-file.md), read with it at start
// and written with it after every save.

#include "platform/Clock.h"
#include "platform/SideFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarnbolt {

class PlayStatistics {
public:
    /// The side file's field that holds them.
    static constexpr const char* FieldName = "statistics";

    /// An amount of tiered money (Money × 1000^Tier) with a double mantissa, so that many small
    /// payments add up without loss; Money is 0 or from 1 to below 1000.
    struct Amount {
        double Money = 0;
        std::int32_t Tier = 0;
        /// Adds a positive finite amount; anything else changes nothing.
        void Add(double money, std::int32_t tier);
        bool operator<(const Amount& other) const;
    };

    /// Seconds of game time the game ran: frames only, so time away and a paused game are not in it.
    double SecondsPlayed = 0;
    /// Every payment into the wallet (hits, taps on the wallet, the offline payment with its
    /// advertisement's multiple); spending takes nothing off.
    Amount MoneyEarned;
    std::int64_t TargetsDestroyed = 0;
    /// Hits of bought tanks, the ones that pay.
    std::int64_t Hits = 0;
    /// Advertisements watched to the end, rewarded and plain; the banner is not counted.
    std::int64_t AdvertisementsWatched = 0;
    /// The highest value the income-per-second line has shown.
    Amount BestIncomePerSecond;
    /// The first start's local date and time: of this game, or for a game from a build that did not
    /// keep it, of the first start of a build that does.
    Engine::DateTime FirstStart;

    /// Adds a frame's game time; a step that is negative or not a number adds nothing.
    void AddPlayed(double seconds);
    /// Keeps the rate when it is above the best so far.
    void NoteIncomePerSecond(double money, std::int32_t tier);
    /// Whole days from the first start to `now`; 0 when the clock stands before the first start.
    std::int64_t DaysSinceFirstStart(Engine::DateTime now) const;

    /// The statistics of the side file's fields. A missing field starts them all afresh, first
    /// start `now`; a value that cannot be used (of another kind, negative, not a whole count, not
    /// a date) starts afresh alone, and `problems` names it ("hits is not a whole number from 0").
    static PlayStatistics Read(const Engine::SideFile::Fields& fields, Engine::DateTime now,
                               std::vector<std::string>& problems);
    /// Puts them into the side file's fields under FieldName, replacing what was there.
    void Write(Engine::SideFile::Fields& fields) const;
};

}  // namespace Tarnbolt
