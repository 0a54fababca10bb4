/*
 * Turns the shared play statistics into label texts. Opening the panel refreshes the labels at
 * once, and a routine started on enable repeats that each second while the panel is visible. All
 * numbers are read from DataManager::statistics at each refresh, so nothing is cached here.
 */
#include "game/StatisticsPanel.h"

#include "economy/IncomeRate.h"
#include "economy/MoneyManager.h"
#include "economy/Timer.h"
#include "persistence/DataManager.h"
#include "platform/Clock.h"
#include "platform/ComponentTypes.h"
#include "platform/Culture.h"
#include "platform/Fields.h"
#include "presentation/AudioManager.h"

#include <string>

namespace Tarnbolt {

namespace {

// Lets Refresh name every label without testing each one for absence.
void Show(const Engine::Ref<Engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Words an amount through the wallet's formatter; without a MoneyManager the text is empty.
std::string MoneyText(const PlayStatistics::Amount& amount) {
    if (!MoneyManager::instance) return "";
    std::string text = MoneyManager::instance->ParseMoney(static_cast<float>(amount.Money), amount.Tier);
    // Tier 0's suffix is empty and leaves a trailing space.
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

void StatisticsPanel::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("Panel", Panel);
    f.Field("OpenPanelButton", OpenPanelButton);
    f.Field("ClosePanelButton", ClosePanelButton);
    f.Field("TimePlayedText", TimePlayedText);
    f.Field("MoneyEarnedText", MoneyEarnedText);
    f.Field("TargetsDestroyedText", TargetsDestroyedText);
    f.Field("HitsText", HitsText);
    f.Field("AdvertisementsWatchedText", AdvertisementsWatchedText);
    f.Field("BestIncomeText", BestIncomeText);
    f.Field("DaysSinceFirstStartText", DaysSinceFirstStartText);
}

void StatisticsPanel::Awake() {
    if (OpenPanelButton) OpenPanelButton->OnClick().AddListener(*this, [this] { OpenPanel(true); });
    if (ClosePanelButton) ClosePanelButton->OnClick().AddListener(*this, [this] { OpenPanel(false); });
}

void StatisticsPanel::OnEnable() { StartCoroutine(EverySecond()); }

void StatisticsPanel::OpenPanel(bool state) {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click");
    // Refreshed before the panel appears, so it does not open with the numbers of its last
    // showing.
    if (state) Refresh();
    if (Panel) Panel->SetActive(state);
}

void StatisticsPanel::Refresh() {
    const PlayStatistics& statistics = DataManager::statistics;
    Show(TimePlayedText, Extensoins::Timer::TimerText(static_cast<float>(statistics.SecondsPlayed)));
    Show(MoneyEarnedText, MoneyText(statistics.MoneyEarned));
    Show(TargetsDestroyedText, Engine::Culture::IntegerText(statistics.TargetsDestroyed));
    Show(HitsText, Engine::Culture::IntegerText(statistics.Hits));
    Show(AdvertisementsWatchedText, Engine::Culture::IntegerText(statistics.AdvertisementsWatched));
    Show(BestIncomeText, IncomeRate::RateCaption(static_cast<float>(statistics.BestIncomePerSecond.Money),
                                                 statistics.BestIncomePerSecond.Tier));
    // Counted up to the present clock time, so this number can change while the statistics
    // themselves stand still.
    Show(DaysSinceFirstStartText, Engine::Culture::IntegerText(statistics.DaysSinceFirstStart(Engine::Clock::Now())));
}

Engine::Routine StatisticsPanel::EverySecond() {
    while (true) {
        co_await Engine::WaitSeconds(1);
        // The routine keeps running while the panel is hidden and merely skips the work.
        // ActiveInHierarchy also covers a hidden parent, not just the panel's own state.
        if (Panel && Panel->ActiveInHierarchy()) Refresh();
    }
}

ENGINE_COMPONENT(StatisticsPanel);

}  // namespace Tarnbolt
