#pragma once
// An image: a picture (a named shape with a colour, since the game's look is made of shapes),
// tinted by the image's colour and shown up to its fill amount.

#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <string>

namespace Engine {

/// What an image shows. Shapes the window knows: "Rectangle" (also when empty), "RoundedBox",
/// "Circle".
struct Picture {
    std::string Shape;
    Engine::Color Color{};
    bool operator==(const Picture&) const = default;
    void DeclareFields(FieldVisitor& f);
};

enum class FillMethod {
    Horizontal,  // fills from the left edge
    Vertical,    // fills from the bottom edge
};

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const Picture& GetPicture() const { return picture_; }
    void SetPicture(Picture picture) { picture_ = std::move(picture); }
    /// The share shown, 0 to 1; values outside are clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    /// The part of `full` (the image's rectangle, y downward) that the fill amount shows.
    Rect FilledPart(const Rect& full) const;
    /// The picture's colour tinted by the image's colour and, on a button, by the button's state.
    Color DisplayColor() const;

    void DeclareFields(FieldVisitor& f) override;

private:
    Picture picture_;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
};

}  // namespace Engine
