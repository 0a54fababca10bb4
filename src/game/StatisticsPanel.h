#pragma once
// The statistics panel, opened from the settings: the player's own numbers as the statistics count
// them (persistence/PlayStatistics.h), in the game's texts: the time played as a countdown text
// ("1h 2m 5s"), money as the wallet shows it, the best income as the income-per-second line does
// ("1.20 K/s"), counts and days in the culture's digits. While it is shown the numbers are refreshed
// once a second. It reads the statistics and changes nothing.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace Tarnbolt {

class StatisticsPanel : public Engine::Component {
public:
    /// Shown or hidden as a whole; hidden in the scene as built.
    Engine::Ref<Engine::GameObject> Panel;
    Engine::Ref<Engine::Button> OpenPanelButton;
    /// Marked as the panel's back button in content, so the back key closes it too.
    Engine::Ref<Engine::Button> ClosePanelButton;
    /// Where each number is shown; any may be absent.
    Engine::Ref<Engine::Label> TimePlayedText;
    Engine::Ref<Engine::Label> MoneyEarnedText;
    Engine::Ref<Engine::Label> TargetsDestroyedText;
    Engine::Ref<Engine::Label> HitsText;
    Engine::Ref<Engine::Label> AdvertisementsWatchedText;
    Engine::Ref<Engine::Label> BestIncomeText;
    Engine::Ref<Engine::Label> DaysSinceFirstStartText;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;

    /// Plays "Click" and shows the panel with the numbers as they are now, or hides it.
    void OpenPanel(bool state);
    /// Sets every number's text from the statistics.
    void Refresh();

private:
    Engine::Routine EverySecond();
};

}  // namespace Tarnbolt
