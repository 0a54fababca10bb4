/*
 * Maps between screen pixels and canvas units, and declares a canvas's fields. One uniform scale
 * fits the whole design resolution on the screen and centres it, and both point conversions and
 * the visible rectangle derive from that scaling. It is computed anew on each call, so a resized
 * screen takes effect at once.
 */
#include "platform/ui/Canvas.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/Screen.h"

#include <algorithm>

namespace Engine {

ENGINE_COMPONENT(Canvas);

void Canvas::DeclareFields(FieldVisitor& f) {
    f.Field("WorldSpace", WorldSpace);
    f.Field("WorldUnitsPerCanvasUnit", WorldUnitsPerCanvasUnit);
    f.Field("SortingOrder", SortingOrder);
    if (WorldUnitsPerCanvasUnit <= 0) f.Refuse("WorldUnitsPerCanvasUnit", "must be above 0");
}

CanvasScaling ScreenCanvasScaling() {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // The smaller ratio keeps the design fully visible. On a 1080 × 2400 screen, 720 × 1280 gives
    // min(1.5, 1.875) = 1.5 and an offset of (0, 240).
    const float scale = std::min(width / DesignResolution.x, height / DesignResolution.y);
    return {scale, {(width - DesignResolution.x * scale) * 0.5f, (height - DesignResolution.y * scale) * 0.5f}};
}

Vector2 ScreenToCanvasPoint(Vector2 screenPoint) {
    CanvasScaling s = ScreenCanvasScaling();
    return (screenPoint - s.Offset) / s.Scale;
}

Vector2 CanvasToScreenPoint(Vector2 canvasPoint) {
    CanvasScaling s = ScreenCanvasScaling();
    return canvasPoint * s.Scale + s.Offset;
}

// Reaches beyond the design where the screen has spare room: at 1080 × 2400 it starts at y = -160
// and is 1600 units high.
Rect ScreenCanvasRect() {
    Vector2 min = ScreenToCanvasPoint({0, 0});
    Vector2 max = ScreenToCanvasPoint({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace Engine
