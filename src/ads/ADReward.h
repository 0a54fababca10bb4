#pragma once
// The two boost buttons of the main screen and the boosts they grant for a rewarded advertisement
// watched to the end: double money (every hit pays twice, MoneyManager::isX2Money) for
// MoneyManager::X2MoneyTime seconds, and the truck boost (TargetManager::TruckBoost) for
// TargetManager::TruckBoostTime seconds. A running boost counts down on its button's caption and
// keeps the button unusable; afterwards the caption keeps its last countdown text. The boosts are
// independent and not saved.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"

namespace Tarnbolt {

class TargetManager;

class ADReward : public Engine::Component {
public:
    /// Its object carries the ButtonText that shows the countdown.
    Engine::Ref<Engine::Button> X2MoneyButton;
    Engine::Ref<Engine::Button> TargetDriverButton;
    /// Taken before the first frame.
    Engine::Ref<Tarnbolt::TargetManager> targetManager;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Takes the target manager, follows the adapter's readiness refresh (for good), binds the buttons.
    void Start() override;

    /// Rewards, run by a finished advertisement: each starts its countdown, then refreshes the buttons.
    void X2Money();
    void TargetDriverBoost();

private:
    /// Each button asks for a rewarded advertisement whose reward is its boost; nothing is tested
    /// first: a button is only usable while an advertisement was ready at the last refresh.
    void PressX2Money();
    void PressTargetDriver();
    /// Double money: the flag is set inside X2Money; the countdown goes on while at least 0 s remain.
    Engine::Routine X2MoneyTimer();
    /// Truck boost: switched on inside TargetDriverBoost; the countdown goes on while time remains.
    Engine::Routine BoostTruckTimer();
    /// A button is usable while an advertisement is ready and its boost is not running.
    void UpdateUI();
};

}  // namespace Tarnbolt
