#pragma once
// What a user-interface element shows: the base of images, labels and sliders.
//
// A graphic whose RaycastTarget is on catches taps: the topmost one under a finger receives the
// pointer events and, with its button, the click (platform/ui/Button.h). A graphic that does not
// catch taps lets them through to whatever lies below.

#include "platform/Colored.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {

class Graphic : public Component, public Colored {
public:
    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool catchesTaps) { raycastTarget_ = catchesTaps; }

    void DeclareFields(FieldVisitor& f) override;

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Color color_{};
    bool raycastTarget_;
};

}  // namespace Engine
