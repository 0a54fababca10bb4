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
};

/// The overlap of two rectangles (empty, with no width or height, when they do not meet).
Rect Intersection(const Rect& a, const Rect& b);

/// Every element active in the hierarchy, in drawing order (later ones over earlier ones): world
/// canvases (and elements outside any canvas) from far to near, each in scene order, then screen
/// canvases by their SortingOrder and in scene order among equals, each element after its parent
/// and earlier siblings. World elements need
/// the camera; without one, or behind it, they are left out.
std::vector<UIPlacement> LayOutUI(Scene& scene, const Camera* camera);

/// The placement of an object, or nullptr when it is not laid out (hidden, or no element).
const UIPlacement* FindPlacement(const std::vector<UIPlacement>& placements, const GameObject& object);

/// The topmost element under a screen point (inside its clip) whose graphic catches taps, or nullptr.
GameObject* HitTest(const std::vector<UIPlacement>& placements, Vector2 screenPoint);

}  // namespace Engine
