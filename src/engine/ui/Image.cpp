/*
 * Validates the content of pictures and works out how an image is filled and coloured. The
 * displayed colour is the product of the picture's colour, the graphic's own colour and, when a
 * button sits on the same object, that button's state tint.
 */
#include "platform/ui/Image.h"

#include "engine/content/ContentFolder.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

#include <filesystem>
#include <string>

namespace Engine {

ENGINE_COMPONENT(Image);

Color MultipliedColors(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void DrawingPart::DeclareFields(FieldVisitor& f) {
    f.Field("type", type);
    if (type != "FilledRectangle" && type != "RoundedBox" && type != "Circle" && type != "Polygon")
        f.Refuse("type", "must be FilledRectangle, RoundedBox, Circle or Polygon");
    f.Field("color", color);
    f.Field("size", size);
    f.Field("offset", offset);
    f.Field("cornerRadius", cornerRadius);
    f.Field("points", points);
}

// An empty File skips the checks. Otherwise the extension must be exactly .png or .PNG (.Png is
// refused), and only then is the file looked up on disk.
void Picture::DeclareFields(FieldVisitor& f) {
    f.Field("Shape", Shape);
    f.Field("Color", Color);
    f.Field("File", File);
    if (!File.empty()) {
        const std::filesystem::path path(Content::PathInFolder(File));
        if (path.extension() != ".png" && path.extension() != ".PNG")
            f.Refuse("File", "must be a PNG file (.png)");
        else if (!std::filesystem::is_regular_file(path))
            f.Refuse("File", "is no file in the content folder");
    }
    f.Field("Drawing", Drawing);
}

// A vertical fill keeps the edge with the largest Y fixed: with Y = 0, Height = 100 and an amount
// of 0.25 the part starts at 75 and is 25 high. A horizontal fill keeps the X edge.
Rect Image::FilledPart(const Rect& full) const {
    if (fillMethod_ == FillMethod::Vertical) {
        const float height = full.Height * fillAmount_;
        return {full.X, full.Y + full.Height - height, full.Width, height};
    }
    return {full.X, full.Y, full.Width * fillAmount_, full.Height};
}

Color Image::DisplayColor() const {
    Color tint = GetColor();
    if (const Button* button = Owner().GetComponent<Button>()) tint = MultipliedColors(tint, button->StateTint());
    return MultipliedColors(picture_.Color, tint);
}

void Image::DeclareFields(FieldVisitor& f) {
    Graphic::DeclareFields(f);
    f.Field("Picture", picture_);
    f.Field("FillAmount", fillAmount_);
    if (fillAmount_ < 0 || fillAmount_ > 1) f.Refuse("FillAmount", "must lie between 0 and 1");
    // The enum passes through the visitor as text. Starting from the current value means a visitor
    // that leaves the text alone leaves the method unchanged.
    std::string method = fillMethod_ == FillMethod::Vertical ? "Vertical" : "Horizontal";
    f.Field("FillMethod", method);
    if (method == "Horizontal")
        fillMethod_ = FillMethod::Horizontal;
    else if (method == "Vertical")
        fillMethod_ = FillMethod::Vertical;
    else
        f.Refuse("FillMethod", "must be Horizontal or Vertical");
}

}  // namespace Engine
