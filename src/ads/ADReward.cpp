/*
 * Turns a press of a boost button into a timed boost. The press leaves a handler in
 * ADManager::ADEvent and asks for the advertisement; once the event is raised, the handler starts
 * a coroutine that switches the boost on in its manager, counts down frame by frame and switches
 * it off. UpdateUI reads the managers' own flags, so it runs when a boost starts or ends as well
 * as on the periodic refresh.
 */
#include "ads/ADReward.h"

#include "ads/ADManager.h"
#include "economy/MoneyManager.h"
#include "economy/Timer.h"
#include "game/GameManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Time.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"
#include "supply/TargetManager.h"

namespace Tarnbolt {

void ADReward::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("X2MoneyButton", X2MoneyButton);
    f.Field("TargetDriverButton", TargetDriverButton);
}

void ADReward::Start() {
    if (GameManager::Instance) targetManager = GameManager::Instance->TargetManager;
    ADManager::UpdateUI.Subscribe(this, &ADReward::UpdateUI);
    if (X2MoneyButton) X2MoneyButton->OnClick().AddListener(this, &ADReward::PressX2Money);
    if (TargetDriverButton) TargetDriverButton->OnClick().AddListener(this, &ADReward::PressTargetDriver);
}

void ADReward::PressX2Money() {
    AudioManager::Instance->Play("Click");
    // Subscribed before the advertisement is shown, so that the handler is in place whenever the
    // finish is reported.
    ADManager::ADEvent.Subscribe(this, &ADReward::X2Money);
    ADManager::ShowRewardedVideo();
}

void ADReward::PressTargetDriver() {
    AudioManager::Instance->Play("Click");
    ADManager::ADEvent.Subscribe(this, &ADReward::TargetDriverBoost);
    ADManager::ShowRewardedVideo();
}

void ADReward::X2Money() {
    // The coroutine runs to its first wait inside this call, so the boost is on when UpdateUI
    // reads the flag; in the other order the button would stay usable until the next refresh.
    StartCoroutine(X2MoneyTimer());
    UpdateUI();
}

void ADReward::TargetDriverBoost() {
    StartCoroutine(BoostTruckTimer());
    UpdateUI();
}

Engine::Routine ADReward::X2MoneyTimer() {
    MoneyManager& money = *MoneyManager::instance;
    money.X2Money(true);
    float time = money.X2MoneyTime;
    while (time >= 0) {
        co_await Engine::EndOfFrame();
        time -= Engine::Time::DeltaTime();
        // The last pass shows a time below zero: with 0.01 s left, a frame of 0.02 s gives -0.01
        // before the loop ends.
        ButtonText::SetCaption(X2MoneyButton, Extensoins::Timer::TimerText(time));
    }
    money.X2Money(false);
    UpdateUI();
}

Engine::Routine ADReward::BoostTruckTimer() {
    if (!targetManager) co_return;
    targetManager->TruckBoost(true);
    float time = targetManager->TruckBoostTime;
    while (time > 0) {
        co_await Engine::EndOfFrame();
        time -= Engine::Time::DeltaTime();
        ButtonText::SetCaption(TargetDriverButton, Extensoins::Timer::TimerText(time));
    }
    targetManager->TruckBoost(false);
    UpdateUI();
}

void ADReward::UpdateUI() {
    const bool ready = ADManager::isReady();
    if (X2MoneyButton)
        X2MoneyButton->SetInteractable(ready && MoneyManager::instance && !MoneyManager::instance->isX2Money);
    if (TargetDriverButton) TargetDriverButton->SetInteractable(ready && targetManager && !targetManager->isTruckBoost);
}

ENGINE_COMPONENT(ADReward);

}  // namespace Tarnbolt
