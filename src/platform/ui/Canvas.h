#pragma once
// The root of a user interface.
//
// A screen canvas is laid out at the design resolution of 720 × 1280 canvas units and scaled to fit
// the screen: the whole design area is visible and centred, and the canvas reaches on to the screen's
// edges on the longer side, so elements anchored to an edge stay at that edge. Screen canvases are
// drawn over the scene.
//
// A world canvas stands in the scene at its object's position, facing the camera: its rectangle
// (its RectTransform's Size, placed by its Pivot) measures WorldUnitsPerCanvasUnit world units per
// canvas unit, times its object's scale. User-interface elements outside any canvas (a label on a
// hangar) are laid out the same way, as if their own object carried a world canvas.
//
// Screen canvases draw (and take taps) in the order of their SortingOrder, lowest first, and in
// scene order among equals. A canvas nested in another is a screen canvas of its own: it fills the
// screen and sorts by its own order, so a full-screen panel inside the main canvas can cover
// canvases that come after it in the scene.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace Engine {

inline constexpr Vector2 DesignResolution{720, 1280};

class Canvas final : public Component {
public:
    bool WorldSpace = false;
    float WorldUnitsPerCanvasUnit = 0.01f;
    /// Screen canvases only: a higher order draws over a lower one.
    int SortingOrder = 0;

    void DeclareFields(FieldVisitor& f) override;
};

/// How canvas units map to screen pixels: screen = canvas × Scale + Offset.
struct CanvasScaling {
    float Scale = 1;
    Vector2 Offset;
};

/// The scaling of screen canvases for the current screen size.
CanvasScaling ScreenCanvasScaling();
Vector2 ScreenToCanvasPoint(Vector2 screenPoint);
Vector2 CanvasToScreenPoint(Vector2 canvasPoint);
/// The whole screen in canvas units: the rectangle screen canvases lay their children out in.
Rect ScreenCanvasRect();

}  // namespace Engine
