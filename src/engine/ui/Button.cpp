/*
 * Chooses a button's tint from its state and runs what hangs on a click. The bindings declared in
 * content go first, then the listeners of onClick_, and each call passes through the same guard. A
 * button that is not interactable ignores clicks and shows its disabled tint even while pressed.
 */
#include "platform/ui/Button.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <exception>
#include <string>

namespace Engine {

ENGINE_COMPONENT(Button);

Label* Button::Caption() const {
    if (Label* label = caption_.Get()) return label;
    return Owner().GetComponentInChildren<Label>(true);
}

// presses_ is a count, not a flag: with two fingers down and one lifted it is still 1, so the
// pressed tint stays.
Color Button::StateTint() const {
    if (!interactable_) return disabledTint_;
    return presses_ > 0 ? pressedTint_ : normalTint_;
}

void Button::Click() {
    if (!interactable_) return;
    // A listener that fails is logged; the others still run, as each is a separate handler.
    auto guarded = [this](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& error) {
            Log::Warning("A click listener of the button " + Owner().Path() + " failed: " + error.what());
        }
    };
    // Looping over a copy keeps the iteration valid if an action changes bindings_.
    auto bindings = bindings_;
    for (const ClickBinding& binding : bindings) {
        guarded([&binding, this] {
            if (!binding.Invoke())
                Log::Warning("The button " + Owner().Path() + " could not run its action " + binding.Action);
        });
    }
    onClick_.Invoke(guarded);
}

void Button::DeclareFields(FieldVisitor& f) {
    f.Field("Interactable", interactable_);
    f.Field("Caption", caption_);
    f.Field("OnClick", bindings_);
    f.Field("NormalTint", normalTint_);
    f.Field("PressedTint", pressedTint_);
    f.Field("DisabledTint", disabledTint_);
}

}  // namespace Engine
