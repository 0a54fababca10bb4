#pragma once
// A small line that a button carries beside its caption: "MAX" on an upgrade at its limit, what a
// rewarded advertisement gives, what the first step of an upgrade brings. The caption stays the
// owner's (ButtonText); the mark is its own label, shown only while it has a text. Callers ask the
// button's scene object for its ButtonMark, as they do for its ButtonText. While the tank preview is
// open every mark gives way to it (GiveWay): hidden, its text kept, shown again when it closes.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <string>

namespace Tarnbolt {

class ButtonMark : public Engine::Component {
public:
    void DeclareFields(Engine::FieldVisitor& f) override;

    /// The mark reads t and is shown; an empty t hides it. Without a mark label nothing happens.
    void SetMark(std::string t);
    /// The same through the ButtonMark on the button's scene object; nothing without one.
    static void SetMark(const Engine::Ref<Engine::Button>& button, std::string t);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The mark's label; its scene object is shown and hidden with the text. May be absent.
    Engine::Ref<Engine::Label> mark;
    /// What is shown and hidden with the label, when more than the label itself (a badge beside it).
    Engine::Ref<Engine::GameObject> markObject;
    /// Whether SetMark has given the mark a text yet (until then it shows as the content has it).
    bool marked_ = false;
    bool hasText_ = false;
    /// Shows the mark while it has a text and nothing gives way to the preview.
    void Apply();
};

}  // namespace Tarnbolt
