#pragma once
// Where every shown user-interface element stands on the screen this frame: what the window draws
// and what taps are tested against, so that both always agree.

#include "platform/Math.h"
#include "platform/ui/Rect.h"

#include <vector>

namespace Engine {

class Camera;
class GameObject;
class Scene;

/// How an element is drawn apart from where it is laid out, while a panel opens or closes
/// (platform/ui/PanelTransition.h): screen points p are drawn at p × scale + offset, and every colour's
/// alpha is multiplied by opacity. Taps are tested against the laid-out rectangle.
struct PlacementLook {
    float scale = 1;
    Vector2 offset{};
    float opacity = 1;

    bool IsPlain() const { return scale == 1 && offset.x == 0 && offset.y == 0 && opacity == 1; }
    Rect Apply(const Rect& r) const {
        return {r.X * scale + offset.x, r.Y * scale + offset.y, r.Width * scale, r.Height * scale};
    }
    /// This look applied after `inner`.
    PlacementLook After(const PlacementLook& inner) const {
        return {inner.scale * scale,
                {inner.offset.x * scale + offset.x, inner.offset.y * scale + offset.y},
                inner.opacity * opacity};
    }
};

struct UIPlacement {
    GameObject* object = nullptr;  // valid until the frame's removals
    /// The root of its canvas: the object with the Canvas, or the outermost element outside any.
    GameObject* canvas = nullptr;
    Rect screenRect;  // pixels
    /// Screen pixels per canvas unit at this element (font sizes, corner radii, outlines).
    float pixelsPerUnit = 1;
    bool worldSpace = false;
    /// World canvases: the canvas's depth in front of the camera; 0 on screen canvases.
    float depth = 0;
    /// Inside a scroll area: only the part within `clip` (pixels) is drawn and takes taps.
    bool clipped = false;
    Rect clip;
    PlacementLook look;
    /// Part of a panel the game has hidden and the window still draws as it closes.
    bool closing = false;
};

/// The overlap of two rectangles (empty, with no width or height, when they do not meet).
Rect Intersection(const Rect& a, const Rect& b);

/// Every element active in the hierarchy, in drawing order (later ones over earlier ones): world
/// canvases (and elements outside any canvas) from far to near, each in scene order, then screen
/// canvases by their SortingOrder and in scene order among equals, each element after its parent
/// and earlier siblings. World elements need
/// the camera; without one, or behind it, they are left out.
std::vector<UIPlacement> LayOutUI(Scene& scene, const Camera* camera);

/// LayOutUI for drawing: world canvases (and elements outside any canvas) whose own rectangle, grown
/// by its width and height on every side, misses the screen are left out with all they hold. It
/// starts from the roots the scene keeps (engine/visuals/DrawnObjects.h), and looks at those of
/// world canvases only near the view: what is far off screen is not visited.
std::vector<UIPlacement> LayOutSeenUI(Scene& scene, const Camera* camera);

/// The elements of panels that the game has hidden and that are still closing (PanelTransition), in
/// drawing order, laid out as they stood when shown; `closing` is set on each. Empty when no panel is
/// closing. Only for drawing: they take no taps and are in no other list.
std::vector<UIPlacement> LayOutClosingUI(Scene& scene, const Camera* camera);

/// The placement of an object, or nullptr when it is not laid out (hidden, or no element).
const UIPlacement* FindPlacement(const std::vector<UIPlacement>& placements, const GameObject& object);

/// The topmost element under a screen point (inside its clip) whose graphic catches taps, or nullptr.
GameObject* HitTest(const std::vector<UIPlacement>& placements, Vector2 screenPoint);

}  // namespace Engine
