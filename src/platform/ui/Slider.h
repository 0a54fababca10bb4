#pragma once
// A slider that shows a value between a minimum and a maximum as a bar filled from the left. The
// player does not drag it: the game's sliders only show progress. Its colour is the filled part's.
// Like labels, sliders let taps through to what lies below unless RaycastTarget is set.

#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace Engine {

class Slider : public Graphic {
public:
    // It only shows: taps go through it unless RaycastTarget is set.
    Slider() : Graphic(false) {}

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    float Value() const { return value_; }
    /// Setting a bound keeps the value inside the bounds; a minimum above the maximum raises it.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    /// Clamped into [MinValue, MaxValue].
    void SetValue(float value);
    /// Where the value stands between the bounds, 0 to 1 (0 when they are equal).
    float NormalizedValue() const;
    /// The filled part of `full`, the slider's rectangle.
    Rect FilledPart(const Rect& full) const;

    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }

    void DeclareFields(FieldVisitor& f) override;

private:
    float min_ = 0, max_ = 1, value_ = 0;
    Color background_{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace Engine
