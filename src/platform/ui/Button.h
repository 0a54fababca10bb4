#pragma once
// A button: a tap that goes down and comes up on it (or on an element inside it) clicks it, if it
// is usable. Its look comes from the image on its object, tinted by its state (Image::DisplayColor).
//
// On a click the content's bindings run first (platform/ui/ClickActions.h), then the listeners
// added by code.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/ClickActions.h"
#include "platform/ui/ClickEvent.h"
#include "platform/ui/Label.h"

#include <vector>

namespace Engine {

class Button : public Component {
public:
    ClickEvent& OnClick() { return onClick_; }

    /// Usable: only a usable button clicks.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool usable) { interactable_ = usable; }

    /// The caption: the editor-set label, else the first label on this object or below it; nullptr
    /// when there is none.
    Label* Caption() const;

    /// A finger that went down on the button is still down.
    bool IsPressed() const { return presses_ > 0; }
    /// The tint of its image for its state: disabled, pressed or normal.
    Color StateTint() const;

    /// Runs the click as a tap does: nothing when the button is not usable.
    void Click();

    void DeclareFields(FieldVisitor& f) override;
    void OnDisable() override { presses_ = 0; }

private:
    friend class UIEventSystem;

    ClickEvent onClick_;
    std::vector<ClickBinding> bindings_;
    Ref<Label> caption_;
    bool interactable_ = true;
    int presses_ = 0;
    Color normalTint_{1, 1, 1, 1};
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint_{0.6f, 0.6f, 0.6f, 0.6f};
};

}  // namespace Engine
