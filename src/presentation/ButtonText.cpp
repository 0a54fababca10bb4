/*
 * Passes a new caption on to the label that content assigned to the text field, directly or by way
 * of the ButtonText on a button's object.
 */
#include "presentation/ButtonText.h"

#include "platform/ComponentTypes.h"

namespace Tarnbolt {

void ButtonText::DeclareFields(Engine::FieldVisitor& f) { f.Field("text", text); }

void ButtonText::SetText(std::string t) {
    if (text) text->SetText(std::move(t));
}

void ButtonText::SetCaption(const Engine::Ref<Engine::Button>& button, std::string t) {
    if (!button) return;
    if (auto* caption = button->Owner().GetComponent<ButtonText>()) caption->SetText(std::move(t));
}

ENGINE_COMPONENT(ButtonText);

}  // namespace Tarnbolt
