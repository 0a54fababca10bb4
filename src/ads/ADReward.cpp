/*
 * Describes two boosts as rows of one table and runs both through the same code. The constructor
 * fills each row with a button, a reward method and the callbacks of a RewardedBoost. A click asks
 * for the row's reward, which arrives through Grant, switches the boost on and starts the
 * countdown that later switches it off. UpdateUI follows both the periodic refresh and each
 * switch.
 */
#include "ads/ADReward.h"

#include "ads/ADManager.h"
#include "ads/RewardedRequest.h"
#include "economy/MoneyManager.h"
#include "economy/RunningManagers.h"
#include "economy/Timer.h"
#include "platform/ComponentTypes.h"
#include "presentation/ButtonMark.h"
#include "presentation/ButtonText.h"

namespace Tarnbolt {

// The rows keep addresses of the button fields and callbacks that capture this, so nothing is read
// before Start and the component must stay where it was built.
ADReward::ADReward() {
    RewardedBoost x2Money;
    x2Money.Length = [] { return MoneyManager::instance ? MoneyManager::instance->X2MoneyTime : 0.0f; };
    x2Money.Switch = [this](bool on) {
        MoneyManager::instance->X2Money(on);
        UpdateUI();
    };
    // Without a manager the boost counts as running, which keeps its button unusable.
    x2Money.IsRunning = [] { return !MoneyManager::instance || MoneyManager::instance->isX2Money; };
    // With a length of 0 this boost still lasts one frame, while the truck's countdown ends
    // without waiting for any.
    x2Money.RunsAtZero = true;
    x2Money.Gives = "double money";
    x2Money.Tick = [this](float left) { ButtonText::SetCaption(X2MoneyButton, Extensoins::Timer::TimerText(left)); };
    x2Money.Ended = [this] { ButtonText::SetCaption(X2MoneyButton, buttons_[X2MoneyRow].OwnCaption); };

    RewardedBoost truck;
    truck.Length = [this] { return targetManager ? TruckBoostLength(*targetManager) : 0.0f; };
    truck.Switch = [this](bool on) {
        if (!targetManager) return;
        SwitchTruckBoost(*targetManager, on);
        UpdateUI();
    };
    truck.IsRunning = [this] { return !targetManager || TruckBoostRunning(*targetManager); };
    truck.RunsAtZero = false;
    truck.Gives = "fast truck";
    truck.Tick = [this](float left) { ButtonText::SetCaption(TargetDriverButton, Extensoins::Timer::TimerText(left)); };
    truck.Ended = [this] { ButtonText::SetCaption(TargetDriverButton, buttons_[TruckRow].OwnCaption); };

    buttons_[X2MoneyRow] = {&X2MoneyButton, &ADReward::X2Money, std::move(x2Money), {}};
    buttons_[TruckRow] = {&TargetDriverButton, &ADReward::TargetDriverBoost, std::move(truck), {}};
}

void ADReward::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("X2MoneyButton", X2MoneyButton);
    f.Field("TargetDriverButton", TargetDriverButton);
}

void ADReward::Start() {
    // Must precede the loop below: the truck's Offer reads its length from this manager and would
    // say "0s of fast truck" without it.
    if (RunningGameManager()) targetManager = RunningTargetManager();
    ADManager::UpdateUI.Subscribe(this, &ADReward::UpdateUI);
    for (BoostButton& row : buttons_) {
        const Engine::Ref<Engine::Button>& button = *row.Button;
        if (!button) continue;
        const auto reward = row.Reward;
        button->OnClick().AddListener(*this, [this, reward] { AskForReward(this, reward); });
        if (auto* caption = button->Owner().GetComponent<ButtonText>())
            if (Engine::Label* label = caption->CaptionLabel()) row.OwnCaption = label->Text();
        ButtonMark::SetMark(button, row.Boost.Offer());
    }
}

void ADReward::X2Money() { Grant(X2MoneyRow); }

void ADReward::TargetDriverBoost() { Grant(TruckRow); }

void ADReward::Grant(Row row) {
    const RewardedBoost& boost = buttons_[row].Boost;
    // Switching on also refreshes the buttons, so this one is locked before the countdown starts.
    boost.Switch(true);
    // The routine works on the row's own boost through a pointer, so a local copy here would be
    // gone while it still runs.
    StartCoroutine(boost.CountDown());
}

void ADReward::UpdateUI() {
    const bool ready = ADManager::isReady();
    for (const BoostButton& row : buttons_)
        if (*row.Button) (*row.Button)->SetInteractable(ready && !row.Boost.IsRunning());
}

ENGINE_COMPONENT(ADReward);

}  // namespace Tarnbolt
