#pragma once
// One upgrade of a panel as a row of a table: the button that buys it, the price pair it keeps in
// the record, the limit past which it is refused, the factor that raises its price, and the step
// one purchase makes. The tank's and the truck's panels are each a table of these rows: what one
// upgrade does differently from another is a value of its row, and a purchase is the same for all.
//
// A purchase: refused ("ClickFail", the button shakes, nothing changes) at the limit (tested before
// the step, so the last step may pass it) or when the wallet does not cover the price; otherwise
// "UpClick", the price paid (the money notification refreshes the panel once with the old values),
// the step made, and the price multiplied by the factor and normalised.

#include "economy/MoneyManager.h"
#include "economy/TieredMoney.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonFeedback.h"
#include "presentation/ButtonMark.h"
#include "presentation/ButtonText.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Tarnbolt {

template <class Record>
struct UpgradeRow {
    /// The panel's field that holds the button; its caption shows the price.
    const Engine::Ref<Engine::Button>* Button = nullptr;
    float Record::*Price = nullptr;
    std::int32_t Record::*PriceTier = nullptr;
    /// True once the value has reached its limit; empty for an upgrade without one.
    std::function<bool(const Record&)> AtLimit;
    /// Multiplies the price after each purchase.
    std::function<float()> PriceFactor;
    /// What one purchase changes.
    std::function<void(Record&)> Step;

    bool IsAtLimit(const Record& record) const { return AtLimit && AtLimit(record); }

    /// Buys one step; false when refused.
    bool Buy(Record& record) const {
        float& price = record.*Price;
        std::int32_t& tier = record.*PriceTier;
        if (IsAtLimit(record) || !MoneyManager::CheckMoney(price, tier)) {
            AudioManager::Instance->Play("ClickFail");
            ButtonFeedback::Refused(*Button);
            return false;
        }
        AudioManager::Instance->Play("UpClick");
        ButtonFeedback::Done(*Button);
        MoneyManager::instance->Sub(price, tier);
        Step(record);
        const TieredMoney raised = MoneyManager::instance->TierIncrementaion(price * PriceFactor(), tier);
        price = raised.Money;
        tier = raised.Tier;
        return true;
    }

    /// The price on the button's caption, whatever the limit. At the limit the button is marked
    /// "MAX" and dimmed; otherwise it is dimmed while the wallet does not cover the price and
    /// carries `mark` (none when empty).
    void Show(const Record& record, const std::string& mark = {}) const {
        const float price = record.*Price;
        const std::int32_t tier = record.*PriceTier;
        const bool atLimit = IsAtLimit(record);
        ButtonText::SetCaption(*Button, MoneyManager::instance->ParseMoney(price, tier));
        ButtonFeedback::ShowAffordable(*Button, !atLimit && MoneyManager::CheckMoney(price, tier));
        ButtonMark::SetMark(*Button, atLimit ? "MAX" : mark);
    }
};

}  // namespace Tarnbolt
