#pragma once
// The caption of a button, so that code can change it without knowing where the label sits.
// Callers ask the button's scene object for its ButtonText.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <string>

namespace Tarnbolt {

class ButtonText : public Engine::Component {
public:
    void DeclareFields(Engine::FieldVisitor& f) override;

    /// The caption becomes t; without a caption label nothing happens.
    void SetText(std::string t);
    /// The caption of `button` becomes t, through the ButtonText on the button's scene object;
    /// without a button or without its ButtonText nothing happens.
    static void SetCaption(const Engine::Ref<Engine::Button>& button, std::string t);
    /// The caption label, or nullptr.
    Engine::Label* CaptionLabel() const { return text.Get(); }

private:
    /// The caption label; may be absent.
    Engine::Ref<Engine::Label> text;
};

}  // namespace Tarnbolt
