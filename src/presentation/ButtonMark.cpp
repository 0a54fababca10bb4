#include "presentation/ButtonMark.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"

#include <utility>

namespace Tarnbolt {

void ButtonMark::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("mark", mark);
    f.Field("markObject", markObject);
}

Engine::PerGame<bool> ButtonMark::givingWay;
Engine::PerGame<Engine::Notification> ButtonMark::gaveWay;

void ButtonMark::OnEnable() { gaveWay.Subscribe(this, &ButtonMark::Apply); }

void ButtonMark::OnDisable() { gaveWay.Unsubscribe(this, &ButtonMark::Apply); }

void ButtonMark::SetMark(std::string t) {
    if (!mark) return;
    hasText_ = !t.empty();
    mark->SetText(std::move(t));
    Apply();
}

void ButtonMark::Apply() {
    if (!mark) return;
    const bool shown = hasText_ && !givingWay;
    Engine::GameObject& shownObject = markObject ? *markObject : mark->Owner();
    if (shownObject.ActiveSelf() != shown) shownObject.SetActive(shown);
}

void ButtonMark::GiveWay(bool giveWay) {
    if (givingWay == giveWay) return;
    givingWay = giveWay;
    gaveWay.Raise();
}

void ButtonMark::SetMark(const Engine::Ref<Engine::Button>& button, std::string t) {
    if (!button) return;
    if (auto* owner = button->Owner().GetComponent<ButtonMark>()) owner->SetMark(std::move(t));
}

ENGINE_COMPONENT(ButtonMark);

}  // namespace Tarnbolt
