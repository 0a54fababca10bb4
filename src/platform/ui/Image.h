#pragma once
// An image: a picture (a PNG file, a drawing made of shapes, or one named shape), tinted by the
// image's colour and shown up to its fill amount.

#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <string>
#include <vector>

namespace Engine {

/// One shape of a picture's drawing, with the fields of the scene's shape of that type
/// (platform/Visuals.h): `type` "FilledRectangle", "RoundedBox", "Circle" or "Polygon". Units are the
/// picture's own: the picture's box is 1 × 1 around (0, 0), y up, so size {1, 1} fills it.
struct DrawingPart {
    std::string type = "FilledRectangle";
    Engine::Color color{};
    Vector2 size{1, 1};
    Vector2 offset{};
    float cornerRadius = 0.1f;    // RoundedBox
    std::vector<Vector2> points;  // Polygon
    bool operator==(const DrawingPart&) const = default;
    void DeclareFields(FieldVisitor& f);
};

/// What an image shows, the first of these that is set:
///   File     a PNG file, by its path in the content folder;
///   Drawing  shapes drawn in order, later ones over earlier ones (an icon made of the scene's shapes);
///   Shape    one shape the window knows: "Rectangle" (also when empty), "RoundedBox", "Circle".
/// `Color` tints all three: the file's pixels and every part's colour are multiplied by it, then by
/// the image's colour.
struct Picture {
    Picture() = default;
    /// One named shape in a colour.
    Picture(std::string shape, Engine::Color color) : Shape(std::move(shape)), Color(color) {}

    std::string Shape;
    Engine::Color Color{};
    std::string File;
    std::vector<DrawingPart> Drawing;
    bool operator==(const Picture&) const = default;
    void DeclareFields(FieldVisitor& f);
};

/// Colours multiplied channel by channel: a tint.
Color MultipliedColors(Color a, Color b);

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
