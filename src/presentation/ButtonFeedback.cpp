/*
 * Animates a button's refusal and purchase, and tints its image while the price is out of reach.
 * The static calls find or add the component on the button's object, then start a countdown or
 * switch the tint; Update runs the countdowns down and derives position, caption colour and scale
 * from the time left. Each effect first records the resting value it will alter and computes from
 * that record, never from the value of the frame before. Shake and pop have separate countdowns
 * and may overlap.
 */
#include "presentation/ButtonFeedback.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ButtonText.h"

#include <cmath>
#include <numbers>

namespace Tarnbolt {

namespace {

Engine::Color Times(Engine::Color a, Engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// The label that shows the price: the one code writes through ButtonText, else the button's caption.
Engine::Label* PriceLabel(const Engine::GameObject& owner) {
    if (auto* caption = owner.GetComponent<ButtonText>())
        if (Engine::Label* label = caption->CaptionLabel()) return label;
    auto* button = owner.GetComponent<Engine::Button>();
    return button ? button->Caption() : nullptr;
}

}  // namespace

void ButtonFeedback::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("ShakeTime", ShakeTime);
    f.Field("ShakeDistance", ShakeDistance);
    f.Field("ShakeRate", ShakeRate);
    f.Field("FlashColor", FlashColor);
    f.Field("PopTime", PopTime);
    f.Field("PopScale", PopScale);
    f.Field("ShortTint", ShortTint);
}

ButtonFeedback* ButtonFeedback::Of(const Engine::Ref<Engine::Button>& button) {
    if (!button) return nullptr;
    Engine::GameObject& owner = button->Owner();
    if (auto* feedback = owner.GetComponent<ButtonFeedback>()) return feedback;
    return &owner.AddComponent<ButtonFeedback>();
}

void ButtonFeedback::Refused(const Engine::Ref<Engine::Button>& button) {
    if (auto* feedback = Of(button)) feedback->Refuse();
}

void ButtonFeedback::Done(const Engine::Ref<Engine::Button>& button) {
    if (auto* feedback = Of(button)) feedback->Pop();
}

void ButtonFeedback::ShowAffordable(const Engine::Ref<Engine::Button>& button, bool affordable) {
    if (auto* feedback = Of(button)) feedback->SetAffordable(affordable);
}

bool ButtonFeedback::InsideCanvas() const {
    // The search starts at the parent, so the button's own RectTransform or Graphic does not make
    // it count as inside a canvas.
    for (const Engine::GameObject* up = Owner().Parent(); up; up = up->Parent()) {
        if (up->GetComponent<Engine::Canvas>() || up->GetComponent<Engine::RectTransform>() ||
            up->GetComponent<Engine::Graphic>() || up->GetComponent<Engine::Button>())
            return true;
    }
    return false;
}

void ButtonFeedback::Refuse() {
    // A refusal during a shake only restarts the countdown. Recording again here would take the
    // displaced position and the flashing colour as the resting ones, and the button would drift
    // with repeated presses.
    if (!IsShaking()) {
        if (Engine::Label* caption = PriceLabel(Owner())) captionColor_ = caption->GetColor();
        if (!moved_) {
            if (auto* rect = GetComponent<Engine::RectTransform>()) restAnchored_ = rect->Position;
            restLocal_ = Owner().LocalPosition();
            moved_ = true;
        }
    }
    shakeLeft_ = ShakeTime;
}

void ButtonFeedback::Pop() {
    // The scale is recorded only at rest; taken in the middle of a pop, it would leave the button
    // larger after each quick purchase.
    if (!IsPopping()) restScale_ = Owner().LocalScale();
    popLeft_ = PopTime;
}

void ButtonFeedback::SetAffordable(bool affordable) {
    // Repeated calls with the same answer must stop here: dimming twice would record the dimmed
    // colour as the original and multiply it again, 0.55 × 0.55 = 0.30 with the default tint.
    if (affordable == affordable_) return;
    affordable_ = affordable;
    auto* image = GetComponent<Engine::Image>();
    if (!image) return;
    if (!affordable) {
        imageColor_ = image->GetColor();
        imageColorKept_ = true;
        image->SetColor(Times(imageColor_, ShortTint));
    } else if (imageColorKept_) {
        image->SetColor(imageColor_);
        imageColorKept_ = false;
    }
}

void ButtonFeedback::Offset(float offset) {
    if (InsideCanvas()) {
        if (auto* rect = GetComponent<Engine::RectTransform>())
            rect->Position = {restAnchored_.x + offset, restAnchored_.y};
        return;
    }
    // A lone world element measures the canvas's default world units per canvas unit, times its scale.
    const float worldPerCanvasUnit = Engine::Canvas{}.WorldUnitsPerCanvasUnit * Owner().LocalScale().x;
    Owner().SetLocalPosition({restLocal_.x + offset * worldPerCanvasUnit, restLocal_.y, restLocal_.z});
}

void ButtonFeedback::Update() {
    const float dt = Engine::Time::DeltaTime();
    Engine::Label* caption = PriceLabel(Owner());
    if (IsShaking()) {
        // Clamping at 0 makes the last step land exactly on the end: `left` is 0, so the caption
        // gets its recorded colour back.
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        const float left = ShakeTime > 0 ? shakeLeft_ / ShakeTime : 0;
        const float elapsed = ShakeTime - shakeLeft_;
        // With the defaults, 0.1 s into a shake `left` is 0.3 / 0.4 = 0.75, so the swing reaches
        // at most 18 × 0.75 = 13.5 units, and the sine of 1.4 turns puts the button about 7.9
        // units aside.
        Offset(ShakeDistance * left * std::sin(2 * std::numbers::pi_v<float> * ShakeRate * elapsed));
        if (caption) caption->SetColor(Engine::Color::Lerp(captionColor_, FlashColor, left));
        if (!IsShaking()) {
            Offset(0);
            moved_ = false;
        }
    }
    if (IsPopping()) {
        popLeft_ = std::max(0.0f, popLeft_ - dt);
        const float phase = PopTime > 0 ? 1 - popLeft_ / PopTime : 1;
        // Half a sine wave: the factor is 1 at the start, PopScale at half time (1.15 by default)
        // and 1 again at the end.
        const float factor = 1 + (PopScale - 1) * std::sin(std::numbers::pi_v<float> * phase);
        Owner().SetLocalScale(IsPopping() ? restScale_ * factor : restScale_);
    }
}

// The price tint outlasts disabling: Settle ends only shake, flash and pop, so affordable_ still
// agrees with the image.
void ButtonFeedback::OnDisable() { Settle(); }

void ButtonFeedback::Settle() {
    // A panel closed mid-shake must not keep the button off its place or flashing.
    if (IsShaking()) {
        shakeLeft_ = 0;
        Offset(0);
        moved_ = false;
        if (Engine::Label* caption = PriceLabel(Owner())) caption->SetColor(captionColor_);
    }
    if (IsPopping()) {
        popLeft_ = 0;
        Owner().SetLocalScale(restScale_);
    }
}

ENGINE_COMPONENT(ButtonFeedback);

}  // namespace Tarnbolt
