#include "presentation/ButtonMark.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"

#include <utility>

namespace Tarnbolt {

void ButtonMark::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("mark", mark);
    f.Field("markObject", markObject);
}

void ButtonMark::SetMark(std::string t) {
    if (!mark) return;
    const bool shown = !t.empty();
    mark->SetText(std::move(t));
    Engine::GameObject& shownObject = markObject ? *markObject : mark->Owner();
    if (shownObject.ActiveSelf() != shown) shownObject.SetActive(shown);
}

void ButtonMark::SetMark(const Engine::Ref<Engine::Button>& button, std::string t) {
    if (!button) return;
    if (auto* owner = button->Owner().GetComponent<ButtonMark>()) owner->SetMark(std::move(t));
}

ENGINE_COMPONENT(ButtonMark);

}  // namespace Tarnbolt
