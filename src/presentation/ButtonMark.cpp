/*
 * Decides whether a button's small label is visible from two conditions, its text and the GiveWay
 * state; both paths end in Apply, which recomputes the result from scratch.
 */
#include "presentation/ButtonMark.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "presentation/GiveWay.h"

#include <utility>

namespace Tarnbolt {

void ButtonMark::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("mark", mark);
    f.Field("markObject", markObject);
}

void ButtonMark::OnEnable() {
    GiveWay::Changed.Subscribe(this, &ButtonMark::Apply);
    // Catches up with GiveWay changes missed while this component was unsubscribed.
    if (marked_) Apply();
}

void ButtonMark::OnDisable() { GiveWay::Changed.Unsubscribe(this, &ButtonMark::Apply); }

void ButtonMark::SetMark(std::string t) {
    if (!mark) return;
    marked_ = true;
    // Must be read before the next line moves t away, since a moved-from string may be empty.
    hasText_ = !t.empty();
    mark->SetText(std::move(t));
    Apply();
}

void ButtonMark::Apply() {
    if (!mark) return;
    const bool shown = hasText_ && !GiveWay::Giving();
    Engine::GameObject& shownObject = markObject ? *markObject : mark->Owner();
    if (shownObject.ActiveSelf() != shown) shownObject.SetActive(shown);
}

void ButtonMark::SetMark(const Engine::Ref<Engine::Button>& button, std::string t) {
    if (!button) return;
    if (auto* owner = button->Owner().GetComponent<ButtonMark>()) owner->SetMark(std::move(t));
}

ENGINE_COMPONENT(ButtonMark);

}  // namespace Tarnbolt
