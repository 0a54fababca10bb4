/*
 * Declares the colour and raycast flag shared by Image, Label and Slider.
 */
#include "platform/ui/Graphic.h"

#include "platform/Fields.h"

namespace Engine {

void Graphic::DeclareFields(FieldVisitor& f) {
    f.Field("Color", color_);
    f.Field("RaycastTarget", raycastTarget_);
}

}  // namespace Engine
