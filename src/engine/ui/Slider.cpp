/*
 * Keeps a slider's value within its range and turns it into the filled share of its rectangle.
 */
#include "platform/ui/Slider.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"

#include <algorithm>

namespace Engine {

ENGINE_COMPONENT(Slider);

// A minimum above the maximum pulls the maximum up with it, so the range stays ordered before the
// value is clamped.
void Slider::SetMinValue(float min) {
    min_ = min;
    max_ = std::max(max_, min_);
    value_ = Mathf::Clamp(value_, min_, max_);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    min_ = std::min(min_, max_);
    value_ = Mathf::Clamp(value_, min_, max_);
}

void Slider::SetValue(float value) { value_ = Mathf::Clamp(value, min_, max_); }

// A value of 4 between 2 and 10 gives 0.25; an empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

Rect Slider::FilledPart(const Rect& full) const {
    return {full.X, full.Y, full.Width * NormalizedValue(), full.Height};
}

void Slider::DeclareFields(FieldVisitor& f) {
    Graphic::DeclareFields(f);
    f.Field("MinValue", min_);
    f.Field("MaxValue", max_);
    if (max_ < min_) f.Refuse("MaxValue", "must not be below MinValue");
    f.Field("Value", value_);
    value_ = Mathf::Clamp(value_, min_, max_);
    f.Field("BackgroundColor", background_);
}

}  // namespace Engine
