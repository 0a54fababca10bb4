#pragma once
// Draws one frame of a scene: the background, then through the main camera the scene's shapes,
// particles and world-space user interface from far to near, then the screen canvases on top.
//
// The window draws with it in frame step 6; screenshots draw with it offscreen. It draws the scene
// as it stands and changes nothing in it. What draws comes from the scene's lists, which keep it
// filed by place (engine/visuals/DrawnObjects.h): what is far off screen is not visited.

#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TriangleBatch.h"
#include "engine/sdl/UiPainter.h"
#include "platform/Math.h"

#include <SDL2/SDL.h>

#include <vector>

namespace Engine {

class Component;
class Scene;
class Shape;

struct DrawCounts {
    int shapes = 0;
    int particles = 0;
    int labels = 0;
    long triangles = 0;
};

class FrameDrawer {
public:
    /// Where nothing is drawn: a pale sky.
    static constexpr Color kDefaultBackground{0.62f, 0.80f, 0.93f, 1};

    FrameDrawer(SDL_Renderer* renderer, FontLibrary& fonts, ShapeFill fill = ShapeFill::Automatic);

    /// Draws the scene into the renderer's whole output. The screen size (platform/Screen.h) must be
    /// the output's size: the camera and the canvases are laid out for it.
    void Draw(Scene& scene);

    void SetBackground(Color color) { background_ = color; }
    TextCache& Texts() { return texts_; }
    /// What the last Draw drew.
    const DrawCounts& Counts() const { return counts_; }

private:
    SDL_Renderer* renderer_;
    TextCache texts_;
    TriangleBatch batch_;
    UiPainter painter_;
    Color background_ = kDefaultBackground;
    DrawCounts counts_;
    // Kept for their capacity from frame to frame.
    std::vector<const Shape*> nearShapes_;
    std::vector<const Component*> seen_;
};

}  // namespace Engine
