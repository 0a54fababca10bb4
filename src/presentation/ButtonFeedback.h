#pragma once
// How a price button answers the player, on top of what the rules do: a refused press shakes the
// button sideways and flashes its caption (the price); a done purchase or upgrade makes it pop; a
// price the wallet cannot pay dims its image, while the button stays as pressable as the rules
// leave it. It only moves, scales and tints; captions and usability stay the owners'.
//
// Buttons get one on demand through the static calls, with the looks below; content may place one
// on a button to set other values.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"

namespace Tarnbolt {

class ButtonFeedback : public Engine::Component {
public:
    /// Seconds a refusal lasts: the shake and the caption's flash.
    float ShakeTime = 0.4f;
    /// The largest sideways offset of the shake, in canvas units; it dies away over ShakeTime.
    float ShakeDistance = 18;
    /// Back-and-forth swings per second.
    float ShakeRate = 14;
    /// The caption's colour at the start of a refusal, going back to its own over ShakeTime.
    Engine::Color FlashColor{1, 0.25f, 0.2f, 1};
    /// Seconds of the pop after a purchase or upgrade, and the scale factor at its height.
    float PopTime = 0.25f;
    float PopScale = 1.15f;
    /// Multiplies the image's colour while the price cannot be paid.
    Engine::Color ShortTint{0.55f, 0.55f, 0.55f, 1};

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Update() override;
    void OnDisable() override;

    /// The button's feedback, added when it has none; nullptr without a button.
    static ButtonFeedback* Of(const Engine::Ref<Engine::Button>& button);
    /// The press was refused (the price is not covered, or the upgrade is at its limit).
    static void Refused(const Engine::Ref<Engine::Button>& button);
    /// The purchase or upgrade went through.
    static void Done(const Engine::Ref<Engine::Button>& button);
    /// Whether the wallet covers the button's price; an uncovered price dims the button.
    static void ShowAffordable(const Engine::Ref<Engine::Button>& button, bool affordable);

    void Refuse();
    void Pop();
    void SetAffordable(bool affordable);

    bool IsShaking() const { return shakeLeft_ > 0; }
    bool IsPopping() const { return popLeft_ > 0; }
    bool LooksAffordable() const { return affordable_; }

private:
    /// Puts the button back at its place, scale and colours.
    void Settle();
    /// Moves the button sideways by `offset` canvas units from where it rests.
    void Offset(float offset);
    /// Elements inside a canvas move by their anchored position; a button standing alone in the
    /// world (on a hangar) moves by its object's position.
    bool InsideCanvas() const;

    float shakeLeft_ = 0;
    float popLeft_ = 0;
    bool affordable_ = true;
    bool moved_ = false;
    Engine::Vector2 restAnchored_{};
    Engine::Vector3 restLocal_{};
    Engine::Vector3 restScale_{1, 1, 1};
    Engine::Color captionColor_{};
    Engine::Color imageColor_{};
    bool imageColorKept_ = false;
};

}  // namespace Tarnbolt
