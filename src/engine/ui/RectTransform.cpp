/*
 * Computes an element's rectangle from its parent's, using anchors, pivot, position and size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"

namespace Engine {

ENGINE_COMPONENT(RectTransform);

Rect RectTransform::Layout(const Rect& parent) const {
    const Vector2 anchorLow{parent.X + parent.Width * AnchorMin.x, parent.Y + parent.Height * AnchorMin.y};
    const Vector2 anchorHigh{parent.X + parent.Width * AnchorMax.x, parent.Y + parent.Height * AnchorMax.y};
    const Vector2 span = anchorHigh - anchorLow;
    // Size adds to the anchor span. In a parent 200 wide, anchors 0 to 1 with Size -20 give 180;
    // both anchors at 0.5 with Size 40 give 40.
    const Vector2 size = span + Size;
    const Vector2 pivotPoint{anchorLow.x + span.x * Pivot.x + Position.x, anchorLow.y + span.y * Pivot.y + Position.y};
    return {pivotPoint.x - size.x * Pivot.x, pivotPoint.y - size.y * Pivot.y, size.x, size.y};
}

void RectTransform::DeclareFields(FieldVisitor& f) {
    f.Field("AnchorMin", AnchorMin);
    f.Field("AnchorMax", AnchorMax);
    f.Field("Pivot", Pivot);
    f.Field("Position", Position);
    f.Field("Size", Size);
}

}  // namespace Engine
