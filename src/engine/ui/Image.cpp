#include "platform/ui/Image.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

#include <string>

namespace Engine {

ENGINE_COMPONENT(Image);

void Picture::DeclareFields(FieldVisitor& f) {
    f.Field("Shape", Shape);
    f.Field("Color", Color);
}

Rect Image::FilledPart(const Rect& full) const {
    if (fillMethod_ == FillMethod::Vertical) {
        const float height = full.Height * fillAmount_;
        return {full.X, full.Y + full.Height - height, full.Width, height};
    }
    return {full.X, full.Y, full.Width * fillAmount_, full.Height};
}

Color Image::DisplayColor() const {
    Color tint = GetColor();
    if (const Button* button = Owner().GetComponent<Button>()) {
        Color state = button->StateTint();
        tint = {tint.r * state.r, tint.g * state.g, tint.b * state.b, tint.a * state.a};
    }
    const Color& base = picture_.Color;
    return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
}

void Image::DeclareFields(FieldVisitor& f) {
    Graphic::DeclareFields(f);
    f.Field("Picture", picture_);
    f.Field("FillAmount", fillAmount_);
    if (fillAmount_ < 0 || fillAmount_ > 1) f.Refuse("FillAmount", "must lie between 0 and 1");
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
