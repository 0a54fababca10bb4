/*
 * Names one purchase the player could aim for next and, where it can be worked out, how long the
 * income needs to pay for it. Once a second, and whenever the money notation changes, Refresh
 * rebuilds the text from the hangar records and the wallet. Update runs every frame and only
 * decides whether the panel shows, so an opening tank preview hides it without waiting for the
 * next rebuild.
 */
#include "game/NextGoalHint.h"

#include "economy/IncomeRate.h"
#include "economy/MoneyManager.h"
#include "economy/Timer.h"
#include "game/NewcomerGuide.h"
#include "hangars/HangarContainer.h"
#include "platform/ComponentTypes.h"
#include "tanks/PreviewTank.h"

#include <cmath>
#include <optional>
#include <vector>

namespace Tarnbolt {

namespace {

/// Whether a costs less than b; both normalised, so the tier decides first.
bool Cheaper(const TieredMoney& a, const TieredMoney& b) {
    return a.Tier < b.Tier || (a.Tier == b.Tier && a.Money < b.Money);
}

std::string MoneyText(const TieredMoney& amount) {
    std::string text = MoneyManager::instance->ParseMoney(amount.Money, amount.Tier);
    // Tier 0's suffix is empty and leaves a trailing space.
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

/// A day's worth and more is no goal to count down to.
constexpr double kLongestWait = 86400;

}  // namespace

void NextGoalHint::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("Panel", Panel);
    f.Field("HintText", HintText);
    f.Field("guide", guide);
    f.Field("incomeRate", incomeRate);
    f.Field("HangarSpawnPoint", HangarSpawnPoint);
}

void NextGoalHint::OnEnable() {
    if (Panel) Panel->SetActive(false);
    MoneyManager::NotationChanged.Subscribe(this, &NextGoalHint::Refresh);
    StartCoroutine(EverySecond());
}

void NextGoalHint::OnDisable() { MoneyManager::NotationChanged.Unsubscribe(this, &NextGoalHint::Refresh); }

Engine::Routine NextGoalHint::EverySecond() {
    while (true) {
        co_await Engine::WaitSeconds(1);
        Refresh();
    }
}

void NextGoalHint::Update() {
    if (Panel) Panel->SetActive(!text_.empty() && !PreviewOpen());
}

void NextGoalHint::Refresh() {
    text_ = GoalText();
    // An empty goal is not written to the label; Update hides the panel instead.
    if (HintText && !text_.empty()) HintText->SetText(text_);
}

bool NextGoalHint::PreviewOpen() const {
    const Engine::Ref<PreviewTank>& shown = PreviewTank::Shown;
    return shown && shown->PreviewTankPanel && shown->PreviewTankPanel->ActiveInHierarchy();
}

// Works in units of the price's tier, each tier being 1000 times the one below. With a price of 2
// in tier 1, a wallet of 500 in tier 0 and 10 per second in tier 0, 2 - 0.5 = 1.5 is missing, and
// 1.5 / 10 * 1000 gives 150 seconds. Returns -1 when there is no income to count with, and zero or
// less when the wallet already covers the price.
double NextGoalHint::SecondsToAfford(TieredMoney price) const {
    if (!incomeRate || !MoneyManager::data) return -1;
    const TieredMoney rate = incomeRate->PerSecond();
    if (!(rate.Money > 0)) return -1;
    const Data& wallet = *MoneyManager::data;
    const double missing = static_cast<double>(price.Money) -
                           wallet.Money / std::pow(1000.0, static_cast<double>(price.Tier - wallet.MoneyTier));
    return missing / rate.Money * std::pow(1000.0, static_cast<double>(price.Tier - rate.Tier));
}

std::string NextGoalHint::GoalText() const {
    // Silent until the newcomer guide has ended. MoneyText and SecondsToAfford rely on the manager
    // and wallet checked here.
    if (!guide || !guide->IsOver() || !HangarSpawnPoint || !MoneyManager::instance || !MoneyManager::data) return "";
    std::vector<Goal> goals;
    for (int i = 0; i < HangarSpawnPoint->ChildCount(); ++i) {
        auto* hangar = HangarSpawnPoint->Child(i).GetComponent<HangarContainer>();
        if (!hangar || !hangar->HangarData) continue;
        const HangarData& record = *hangar->HangarData;
        const std::string number = std::to_string(i + 1);
        if (!record.IsBought) {
            // Marked as not raising income, so it can be named only as the cheapest goal, never as
            // the payable one.
            goals.push_back({"Hangar " + number, {record.Price, record.PriceTier}, false});
            continue;
        }
        if (!record.IsBuilt) continue;
        const auto& tank = record.TankData;
        if (!tank || !tank->IsBought) {
            goals.push_back({"Tank for hangar " + number, {record.Price, record.PriceTier}, true});
            continue;
        }
        if (!tank->UpgrateData) continue;
        const UpgrateTankData& u = *tank->UpgrateData;
        goals.push_back({"Money upgrade, hangar " + number, {u.MoneyAddPrice, u.MoneyAddTierPrice}, true});
        // ReloadGun counts down to its limit, so the upgrade stays a goal only while the value is
        // above it.
        if (u.ReloadGun > u.MaxValueReloadGun)
            goals.push_back({"Reload upgrade, hangar " + number, {u.ReloadGunPrice, u.ReloadGunTierPrice}, true});
    }
    // The first found of the cheapest wins a tie, so the hint does not flicker between equals.
    std::optional<Goal> payable, next;
    for (const Goal& goal : goals) {
        const bool covered = MoneyManager::CheckMoney(goal.price.Money, goal.price.Tier);
        // An affordable goal that raises income wins even over a cheaper hangar.
        if (covered && goal.raisesIncome && (!payable || Cheaper(goal.price, payable->price))) payable = goal;
        if (!next || Cheaper(goal.price, next->price)) next = goal;
    }
    if (payable) return "Next: " + payable->name + " (" + MoneyText(payable->price) + ")";
    if (!next) return "";
    std::string text = "Next: " + next->name + " (" + MoneyText(next->price) + ")";
    const double seconds = SecondsToAfford(next->price);
    // The lower bound drops both the -1 of an unknown wait and a price already covered. Rounding
    // up shows 0.2 seconds as 1, not 0.
    if (seconds > 0 && seconds < kLongestWait)
        text += " in " + Extensoins::Timer::TimerText(static_cast<float>(std::ceil(seconds)));
    return text;
}

ENGINE_COMPONENT(NextGoalHint);

}  // namespace Tarnbolt
