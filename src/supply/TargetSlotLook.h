#pragma once
// How a target shop slot shows where its type stands for the hangar, beside what the slot itself
// shows (icon, name, the unlock number on its button): a locked type (too few destroyed yet) has a
// darker row, a lock on its icon and the number still to destroy ("12 more"); a type the hangar can
// take now keeps the bright row; an owned type, which the hangar spawns, has a green row and a
// check mark. It reads the slot every frame while shown and changes nothing of the rules.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <string>

namespace Tarnbolt {

class TargetItemSlot;

class TargetSlotLook : public Engine::Component {
public:
    enum class State { Locked, Ready, Owned };

    Engine::Ref<Tarnbolt::TargetItemSlot> slot;
    /// The row's own image, recoloured by state.
    Engine::Ref<Engine::Image> Background;
    Engine::Ref<Engine::GameObject> LockIcon;
    Engine::Ref<Engine::GameObject> OwnedMark;
    /// "12 more" while locked.
    Engine::Ref<Engine::Label> RemainingText;
    Engine::Color LockedColor{0.16f, 0.21f, 0.27f, 1};
    Engine::Color ReadyColor{0.2f, 0.27f, 0.37f, 1};
    Engine::Color OwnedColor{0.18f, 0.35f, 0.27f, 1};

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Update() override;

    /// The slot's state now; Locked without a slot or its records.
    State Current() const;
    /// The text of RemainingText for a number still to destroy.
    static std::string RemainingCaption(int remaining) { return std::to_string(remaining) + " more"; }
};

}  // namespace Tarnbolt
