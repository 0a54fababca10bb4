#pragma once
// One slot of the target shop: a catalogue type's icon and name, and a buy button whose caption is
// the number of destroyed targets that unlocks the type. The button is usable while the hangar does
// not own the type; a press acquires it for free once the hangar's destroyed count has reached the
// number (the count is not spent). While shown, the slot follows the money notification.

#include "persistence/HangarData.h"
#include "persistence/TargetData.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "supply/TargetItem.h"

#include <memory>
#include <string>

namespace Tarnbolt {

class HangarContainer;

class TargetItemSlot : public Engine::Component {
public:
    Engine::Ref<Engine::Image> IconItem;
    /// Its ButtonText shows the unlock threshold.
    Engine::Ref<Engine::Button> BuyButton;
    Engine::Ref<Engine::Label> NameItemText;
    /// One line under the name: the hits a target of the type needs and what it pays with this
    /// hangar's tank.
    Engine::Ref<Engine::Label> PaysText;
    /// The hangar the slot acts for.
    Engine::Ref<Tarnbolt::HangarContainer> hangarContainer;
    /// The catalogue entry.
    std::shared_ptr<Tarnbolt::TargetItem> targetItem;
    /// The hangar's owned record of this type; empty while the hangar does not own it.
    std::shared_ptr<Tarnbolt::TargetData> targetData;
    std::shared_ptr<Tarnbolt::HangarData> hangarData;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    /// Binds the buy button.
    void Start() override;

    void Setup(std::shared_ptr<Tarnbolt::TargetItem> ti, HangarContainer* hc, std::shared_ptr<Tarnbolt::TargetData> td);
    void UpdateUI();
    /// Plays "Click"; with enough destroyed targets, the hangar owns the type from now on and its
    /// spawner may place it.
    void BuyTarget();

private:
    /// "12 hits, $30.00 K": what a target of the type needs and pays; without a bought tank in the
    /// hangar, the hits only. Short enough to stand between the name's start and the buy button.
    std::string PaysLine(const Tarnbolt::TargetData& type) const;
};

}  // namespace Tarnbolt
