#pragma once
// The money the wallet earns per second, shown under the wallet ("1.20 K/s"). Every rise of the
// wallet (hits, taps) counts into the second of game time it came in; once a second the label shows
// the mean of the last WindowSeconds whole seconds, so a purchase that raises income shows within a
// few seconds. Money going out is not income and is not counted, nor is a rise while `excludedPanel`
// is shown (the offline panel's payment is for the time away, not for this second). It reads the
// wallet only and changes nothing.

#include "economy/TieredMoney.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarnbolt {

class IncomeRate : public Engine::Component {
public:
    /// Shows the rate; may be absent (the rate is still measured).
    Engine::Ref<Engine::Label> RateText;
    /// While it is shown, rises of the wallet are not income.
    Engine::Ref<Engine::GameObject> excludedPanel;
    /// Whole seconds the mean is taken over, 1 or more.
    int WindowSeconds = 5;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Money per second over the window as it was last shown, normalised; 0 before any income.
    TieredMoney PerSecond() const;
    /// The rate's text: the money text without its trailing space, then "/s" ("1.20 K/s", "25/s").
    static std::string RateCaption(float money, std::int32_t tier);

private:
    /// An amount with a double mantissa, so that many small rises add up without loss.
    struct Amount {
        double money = 0;
        std::int32_t tier = 0;
        void Add(double otherMoney, std::int32_t otherTier);
    };

    void WalletChanged();
    /// Writes the rate last measured onto the label.
    void ShowRate();
    Engine::Routine EverySecond();

    std::vector<Amount> seconds_;  // the last whole seconds, oldest first, and the current one last
    Amount shown_;
    float lastMoney_ = 0;
    std::int32_t lastTier_ = 0;
    bool seen_ = false;
};

}  // namespace Tarnbolt
