#include "ads/ADReward.h"

#include "ads/ADManager.h"
#include "economy/MoneyManager.h"
#include "economy/Timer.h"
#include "platform/ComponentTypes.h"
#include "platform/Time.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"

namespace Tarnbolt {

void ADReward::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("X2MoneyButton", X2MoneyButton);
    f.Field("TargetDriverButton", TargetDriverButton);
}

void ADReward::Start() {
    ADManager::UpdateUI.Subscribe(this, &ADReward::UpdateUI);
    if (X2MoneyButton) X2MoneyButton->OnClick().AddListener(this, &ADReward::PressX2Money);
}

void ADReward::PressX2Money() {
    AudioManager::Instance->Play("Click");
    ADManager::ADEvent.Subscribe(this, &ADReward::X2Money);
    ADManager::ShowRewardedVideo();
}

void ADReward::X2Money() {
    StartCoroutine(X2MoneyTimer());
    UpdateUI();
}

Engine::Routine ADReward::X2MoneyTimer() {
    MoneyManager& money = *MoneyManager::instance;
    money.X2Money(true);
    float time = money.X2MoneyTime;
    while (time >= 0) {
        co_await Engine::EndOfFrame();
        time -= Engine::Time::DeltaTime();
        ButtonText::SetCaption(X2MoneyButton, Extensoins::Timer::TimerText(time));
    }
    money.X2Money(false);
    UpdateUI();
}

void ADReward::UpdateUI() {
    const bool ready = ADManager::isReady();
    if (X2MoneyButton) X2MoneyButton->SetInteractable(ready && !MoneyManager::instance->isX2Money);
}

ENGINE_COMPONENT(ADReward);

}  // namespace Tarnbolt
