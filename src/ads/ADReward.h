#pragma once
// The two boost buttons of the main screen and the boosts they grant for a rewarded advertisement
// watched to the end: double money (every hit pays twice, MoneyManager::isX2Money) for
// MoneyManager::X2MoneyTime seconds, and the truck boost (TargetManager::TruckBoost) for
// TargetManager::TruckBoostTime seconds. A running boost counts down on its button's caption and
// keeps the button unusable; when it ends the button's own caption comes back. Beside each button
// a line says what the advertisement gives and for how long. The boosts are independent and not
// saved.

#include "ads/RewardedBoost.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"

#include <array>
#include <string>

namespace Tarnbolt {

class TargetManager;

class ADReward : public Engine::Component {
public:
    ADReward();

    /// Its object carries the ButtonText that shows the countdown.
    Engine::Ref<Engine::Button> X2MoneyButton;
    Engine::Ref<Engine::Button> TargetDriverButton;
    /// Taken before the first frame.
    Engine::Ref<Tarnbolt::TargetManager> targetManager;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Takes the target manager, follows the adapter's readiness refresh (for good), binds the
    /// buttons, keeps their own captions and writes the line beside each.
    void Start() override;

    /// Rewards, run by a finished advertisement: each switches its boost on, then starts its countdown.
    void X2Money();
    void TargetDriverBoost();

private:
    struct BoostButton {
        const Engine::Ref<Engine::Button>* Button = nullptr;
        void (ADReward::*Reward)() = nullptr;
        RewardedBoost Boost;
        /// The caption before the first countdown, put back at the end of each.
        std::string OwnCaption;
    };
    enum Row { X2MoneyRow, TruckRow };
    std::array<BoostButton, 2> buttons_;

    void Grant(Row row);
    /// A button is usable while an advertisement is ready and its boost is not running.
    void UpdateUI();
};

// The truck boost's row reaches the target manager, which stands above the rewards, through these;
// they are defined with it (supply/TargetManager.cpp).
/// TargetManager::TruckBoostTime.
float TruckBoostLength(const TargetManager& manager);
/// TargetManager::TruckBoost.
void SwitchTruckBoost(TargetManager& manager, bool on);
/// TargetManager::isTruckBoost.
bool TruckBoostRunning(const TargetManager& manager);

}  // namespace Tarnbolt
