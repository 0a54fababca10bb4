#pragma once
// A quiet line above the screen's buttons that names the player's next goal once the newcomer guide
// is over: the cheapest purchase the wallet pays now that raises income (a tank for a built hangar,
// a tank's money or reload upgrade: "Next: Money upgrade, hangar 2 (1.20 K)"); when none can be
// paid, the cheaper of the hangar for sale and those purchases, with how long the current income
// takes to pay it ("Next: Hangar 3 (12.08 K) in 2m 10s"). It reads the records, the wallet and the
// income, refreshes once a second, takes no taps and changes nothing. While a hangar's tank preview
// is open (its panel hangs below the hangar, where the line lies) the line is hidden.

#include "economy/TieredMoney.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Label.h"

#include <string>

namespace Tarnbolt {

class IncomeRate;
class NewcomerGuide;

class NextGoalHint : public Engine::Component {
public:
    /// Shown while there is a goal to name; HintText lies on it.
    Engine::Ref<Engine::GameObject> Panel;
    Engine::Ref<Engine::Label> HintText;
    /// Until it is over the hint stays hidden: the guide points the way then.
    Engine::Ref<Tarnbolt::NewcomerGuide> guide;
    Engine::Ref<Tarnbolt::IncomeRate> incomeRate;
    /// The row: every child carries a HangarContainer.
    Engine::Ref<Engine::GameObject> HangarSpawnPoint;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    /// Shows the line while there is a goal and no preview is open.
    void Update() override;

    /// The hint as it would read now; empty while there is nothing to name.
    std::string GoalText() const;

private:
    std::string text_;  // the goal as last refreshed
    struct Goal {
        std::string name;
        TieredMoney price;
        bool raisesIncome = false;
    };
    Engine::Routine EverySecond();
    void Refresh();
    bool PreviewOpen() const;
    /// Seconds the income takes to bring the wallet up to `price`; negative when it never does.
    double SecondsToAfford(TieredMoney price) const;
};

}  // namespace Tarnbolt
