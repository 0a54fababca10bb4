#pragma once
// The CSV of a balance run: a row every sampling period of play, one at every return from a leave,
// one for every purchase with its price and the wait since the purchase before it, and one for every
// advertisement the bot sat through.
//
// Columns: clock_s (seconds since the start, away time included), played_s, event (sample, return,
// purchase or advertisement), what, price_log10, wait_s (for an advertisement: the seconds it was
// shown), wallet_log10, max_money_log10, hangars, built, tanks, upgrade_levels, target_types,
// destroyed, income_log10_per_s. Amounts are log10 of the money, so they compare across tiers;
// income is what came in per second of clock time since the last sample (wallet change plus what
// was spent), empty when nothing came in.

#include "app/bots/BotPlayer.h"
#include "app/bots/GameReading.h"

#include <fstream>
#include <string>

namespace Bots {

class BalanceLog {
public:
    /// Throws std::runtime_error when the file cannot be written.
    explicit BalanceLog(const std::string& path);

    void Sample(Engine::Scene& scene, double clockSeconds, double playedSeconds, const char* event = "sample");
    void Bought(Engine::Scene& scene, double clockSeconds, double playedSeconds, const Purchase& purchase);
    void Watched(Engine::Scene& scene, double clockSeconds, double playedSeconds, const Advertisement& advertisement);

private:
    void Row(Engine::Scene& scene, double clockSeconds, double playedSeconds, const char* event,
             const std::string& what, const std::string& price, const std::string& wait);

    std::ofstream out_;
    double lastPurchaseAt_ = 0;
    double spentSinceSample_ = 0;  // money, not log10
    double lastSampleAt_ = -1;
    double lastWallet_ = 0;
};

}  // namespace Bots
