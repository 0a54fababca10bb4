/*
 * Writes the course of a balance run as CSV rows. Sample, Bought and Watched fill in their own
 * cells and hand over to Row, which reads the game's state and adds the shared columns. Income
 * ties the calls together: purchases add up in spentSinceSample_ until the next sample or return
 * row, which adds them to the change of the wallet and starts a new span.
 */
#include "app/bots/BalanceLog.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace Bots {
namespace {

std::string Number(double value, int decimals = 4) {
    // NaN and infinities become an empty cell; the log10 of an amount of 0, minus infinity, is one
    // such value.
    if (!std::isfinite(value)) return {};
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

}  // namespace

BalanceLog::BalanceLog(const std::string& path) : out_(path) {
    if (!out_) throw std::runtime_error("cannot write the balance log " + path);
    out_ << "clock_s,played_s,event,what,price_log10,wait_s,wallet_log10,max_money_log10,hangars,built,tanks,"
            "upgrade_levels,target_types,destroyed,income_log10_per_s\n";
}

void BalanceLog::Sample(Engine::Scene& scene, double clockSeconds, double playedSeconds, const char* event) {
    Row(scene, clockSeconds, playedSeconds, event, "", "", "");
}

void BalanceLog::Bought(Engine::Scene& scene, double clockSeconds, double playedSeconds, const Purchase& purchase) {
    // Added before Row, so the spending still counts towards the next income figure when the game
    // cannot be read and no row is written.
    spentSinceSample_ += std::isfinite(purchase.priceLog10) ? std::pow(10.0, purchase.priceLog10) : 0.0;
    Row(scene, clockSeconds, playedSeconds, "purchase", purchase.what, Number(purchase.priceLog10),
        Number(clockSeconds - lastPurchaseAt_, 2));
    lastPurchaseAt_ = clockSeconds;
}

void BalanceLog::Watched(Engine::Scene& scene, double clockSeconds, double playedSeconds,
                         const Advertisement& advertisement) {
    Row(scene, clockSeconds, playedSeconds, "advertisement", advertisement.reason, "",
        Number(advertisement.seconds, 2));
}

void BalanceLog::Row(Engine::Scene& scene, double clockSeconds, double playedSeconds, const char* event,
                     const std::string& what, const std::string& price, const std::string& wait) {
    GameReading game;
    if (!ReadGame(scene, game)) return;
    std::string income;
    const double wallet = std::pow(10.0, game.walletLog10);
    if (const std::string_view kind = event; kind == "sample" || kind == "return") {
        // A negative lastSampleAt_ means no sample has been taken yet; the second test keeps the
        // divisor below above 0.
        if (lastSampleAt_ >= 0 && clockSeconds > lastSampleAt_) {
            // A wallet that went from 1000 to 400 with 900 spent in between earned 300; over 10 s
            // that is 30 per second, written as 1.4771.
            const double earned = wallet - lastWallet_ + spentSinceSample_;
            if (earned > 0) income = Number(std::log10(earned / (clockSeconds - lastSampleAt_)));
        }
        lastSampleAt_ = clockSeconds;
        lastWallet_ = wallet;
        spentSinceSample_ = 0;
    }
    out_ << Number(clockSeconds, 2) << ',' << Number(playedSeconds, 2) << ',' << event << ',' << what << ',' << price
         << ',' << wait << ',' << Number(game.walletLog10) << ',' << Number(game.maxMoneyLog10) << ','
         << game.hangarsBought << ',' << game.hangarsBuilt << ',' << game.tanks << ',' << game.tankUpgradeLevels << ','
         << game.targetTypes << ',' << game.destroyedTargets << ',' << income << '\n';
}

}  // namespace Bots
