/*
 * Measures income by watching the wallet rather than the code that pays into it. Each wallet
 * notification adds the rise since the previous one to the newest entry of a list of seconds. A
 * coroutine wakes once a second, averages that list, passes the mean to the statistics and the
 * label, then opens a new entry. The list therefore has to hold at least one entry before the
 * first notification arrives.
 */
#include "economy/IncomeRate.h"

#include "economy/MoneyManager.h"
#include "persistence/DataManager.h"
#include "platform/ComponentTypes.h"

#include <algorithm>
#include <cmath>

namespace Tarnbolt {

namespace {

/// 1000^tiers as a double; 0 once it would underflow, infinity once it would overflow.
double Thousands(std::int32_t tiers) { return std::pow(1000.0, static_cast<double>(tiers)); }

}  // namespace

void IncomeRate::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("RateText", RateText);
    f.Field("excludedPanel", excludedPanel);
    f.Field("WindowSeconds", WindowSeconds);
}

// Zero, negative and NaN amounts are ignored. The sum is kept at the higher of the two tiers: 500
// at tier 0 plus 2 at tier 1 gives 2.5 at tier 1.
void IncomeRate::Amount::Add(double otherMoney, std::int32_t otherTier) {
    if (!(otherMoney > 0)) return;
    if (!(money > 0)) {
        money = otherMoney;
        tier = otherTier;
    } else if (otherTier > tier) {
        money = otherMoney + money / Thousands(otherTier - tier);
        tier = otherTier;
    } else {
        money += otherMoney / Thousands(tier - otherTier);
    }
    while (money >= 1000) {
        money /= 1000;
        ++tier;
    }
}

void IncomeRate::OnEnable() {
    seconds_.assign(1, Amount{});
    // The first notification then only sets the baseline, so money already held is not taken for
    // income.
    seen_ = false;
    MoneyManager::UpdateUI.Subscribe(this, &IncomeRate::WalletChanged);
    MoneyManager::NotationChanged.Subscribe(this, &IncomeRate::ShowRate);
    StartCoroutine(EverySecond());
}

void IncomeRate::OnDisable() {
    MoneyManager::UpdateUI.Unsubscribe(this, &IncomeRate::WalletChanged);
    MoneyManager::NotationChanged.Unsubscribe(this, &IncomeRate::ShowRate);
}

void IncomeRate::WalletChanged() {
    if (!MoneyManager::data) return;
    const float money = MoneyManager::data->Money;
    const std::int32_t tier = MoneyManager::data->MoneyTier;
    const bool counted = seen_ && !(excludedPanel && excludedPanel->ActiveInHierarchy());
    // The wallet is normalised after every change: a rise keeps or raises its tier.
    if (counted && tier >= lastTier_) {
        // Going from 999 at tier 0 to 1.5 at tier 1 is a rise of 1.5 − 0.999 = 0.501 at tier 1.
        const double rise = static_cast<double>(money) - lastMoney_ / Thousands(tier - lastTier_);
        if (rise > 0 && !seconds_.empty()) seconds_.back().Add(rise, tier);
    }
    // The baseline moves even when nothing was counted; otherwise a payment made behind the panel
    // would show up in the next rise.
    lastMoney_ = money;
    lastTier_ = tier;
    seen_ = true;
}

Engine::Routine IncomeRate::EverySecond() {
    while (true) {
        co_await Engine::WaitSeconds(1);
        const std::size_t window = static_cast<std::size_t>(std::max(WindowSeconds, 1));
        // The second that just ended is part of the window; a fresh one starts now.
        while (seconds_.size() > window) seconds_.erase(seconds_.begin());
        Amount sum;
        for (const Amount& second : seconds_) sum.Add(second.money, second.tier);
        shown_ = sum;
        // Divides by the seconds held so far, so the rate isn't understated before the window
        // fills.
        shown_.money /= static_cast<double>(seconds_.size());
        if (shown_.money > 0)
            while (shown_.money < 1 && shown_.tier > 0) {
                // 1 at tier 1 over five seconds is 0.2, shown as 200 at tier 0.
                shown_.money *= 1000;
                --shown_.tier;
            }
        DataManager::statistics.NoteIncomePerSecond(shown_.money, shown_.tier);
        ShowRate();
        seconds_.emplace_back();
    }
}

void IncomeRate::ShowRate() {
    if (RateText) RateText->SetText(RateCaption(static_cast<float>(shown_.money), shown_.tier));
}

TieredMoney IncomeRate::PerSecond() const { return {static_cast<float>(shown_.money), shown_.tier}; }

std::string IncomeRate::RateCaption(float money, std::int32_t tier) {
    if (!MoneyManager::instance) return "";
    std::string text = MoneyManager::instance->ParseMoney(money, tier);
    // Tier 0's suffix is empty and leaves a trailing space.
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + "/s";
}

ENGINE_COMPONENT(IncomeRate);

}  // namespace Tarnbolt
