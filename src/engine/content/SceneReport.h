#pragma once
// A JSON snapshot of a scene, so that a headless run can be checked from outside:
//
//     {"frame": 601, "time": 10.0, "objects": [
//         {"path": "Canvas/BuyButton", "active": true, "activeSelf": true, "position": [0, -4, 0],
//          "components": [{"type": "ButtonText", "fields": {"text": "Buy 100"}}]}, ...]}
//
// Objects come depth first in the scene's order; "active" is active in hierarchy. A user-interface
// element laid out this frame also has "screenRect": [x, y, width, height] in screen pixels (origin
// top-left, y down), where it is drawn and takes taps, as at the end of a frame. Fields are written
// as each component's DeclareFields gives them (references as the path of the object they name,
// templates by name), so captions and labels appear once their components declare their text.
//
// A shown user-interface element also carries "layout": {"rect": [x, y, width, height] in screen
// pixels, "pixelsPerUnit" (screen pixels per canvas unit: a label's height on screen is its font
// size times this), "worldSpace", and "clip" (pixels) inside a scroll area}, as this frame's layout
// places it for drawing and taps. Making the report runs that layout. It first raises
// WholeSceneAsked (platform/Scene.h), so that what is kept light far from the view is reported whole.

#include <string>

namespace Engine {

class Scene;

std::string SceneReportJson(Scene& scene);
/// Writes SceneReportJson to `path`; throws std::runtime_error when the file cannot be written.
void WriteSceneReport(Scene& scene, const std::string& path);

}  // namespace Engine
