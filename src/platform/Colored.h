#pragma once
// A component with one colour that animations may set: images, labels, sliders, shapes. An
// Animator's colour keys go to every Colored component of its object.

#include "platform/Math.h"

namespace Engine {

class Colored {
public:
    virtual ~Colored() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace Engine
