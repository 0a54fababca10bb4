/*
 * Answers taps and spending with effects on the wallet's button. A click copies a floating text
 * under the wallet, and a per-frame routine keeps the copies apart. Separately, each money
 * notification is compared with the last amount seen, and a drop triggers the button's pop.
 */
#include "economy/WalletFeedback.h"

#include "economy/MoneyManager.h"
#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "presentation/ButtonFeedback.h"
#include "presentation/FloatingText.h"

namespace Tarnbolt {

void WalletFeedback::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("floatingTextTemplate", floatingTextTemplate);
    f.Field("DestroyTime", DestroyTime);
}

void WalletFeedback::Start() {
    // Listeners run after the content's bindings, so the tap's money is in the wallet already.
    if (auto* button = GetComponent<Engine::Button>()) button->OnClick().AddListener(this, &WalletFeedback::Tapped);
}

Engine::Routine WalletFeedback::SpreadTexts() {
    while (true) {
        co_await Engine::NextFrame{};
        spread_.KeepApart();
    }
}

// The money event is static and not tied to this component, so OnDisable has to take back exactly
// this subscription.
void WalletFeedback::OnEnable() {
    MoneyManager::UpdateUI.Subscribe(this, &WalletFeedback::WalletChanged);
    StartCoroutine(SpreadTexts());
}

void WalletFeedback::OnDisable() { MoneyManager::UpdateUI.Unsubscribe(this, &WalletFeedback::WalletChanged); }

std::string WalletFeedback::TapText() {
    if (!MoneyManager::instance) return "";
    std::string amount = MoneyManager::instance->ParseMoney(MoneyManager::instance->a, MoneyManager::instance->b);
    // Tier 0's suffix is empty and leaves a trailing space.
    while (!amount.empty() && amount.back() == ' ') amount.pop_back();
    return "+" + amount;
}

void WalletFeedback::Tapped() {
    if (!floatingTextTemplate) return;
    Engine::GameObject& copy = Engine::Instantiate(floatingTextTemplate, Owner());
    if (auto* floating = copy.GetComponent<FloatingText>()) {
        floating->DestroyTime = DestroyTime;
        floating->SetupText(TapText());
        spread_.Add(copy);
    } else {
        // A copy without a FloatingText gets no text and stays out of the spread, but still goes
        // after DestroyTime seconds.
        Engine::Destroy(copy, DestroyTime);
    }
}

// The first notification only records the amount, as there is nothing to compare it with. After
// that, going from 1.2 at tier 1 to 900 at tier 0 counts as spending, though the number itself
// grew.
void WalletFeedback::WalletChanged() {
    if (!MoneyManager::data) return;
    const float money = MoneyManager::data->Money;
    const std::int32_t tier = MoneyManager::data->MoneyTier;
    // The wallet is normalised after every change, so the tier decides first.
    const bool spent = seen_ && (tier < lastTier_ || (tier == lastTier_ && money < lastMoney_));
    lastMoney_ = money;
    lastTier_ = tier;
    seen_ = true;
    if (spent) ButtonFeedback::Done(GetComponent<Engine::Button>());
}

ENGINE_COMPONENT(WalletFeedback);

}  // namespace Tarnbolt
