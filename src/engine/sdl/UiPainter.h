#pragma once
// Draws user-interface elements where the layout placed them (engine/ui/UILayout.h): images with
// their picture and fill amount, sliders, labels, and the particles of particle systems on screen
// canvases. A button shows through its image, whose colour
// carries the button's pressed and unusable tints.

#include "engine/sdl/PictureFiles.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TriangleBatch.h"
#include "engine/ui/UILayout.h"
#include "platform/Particles.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <SDL2/SDL.h>

#include <string>

namespace Engine {

class UiPainter {
public:
    /// Corner radius of "RoundedBox" pictures, in canvas units (kept to half the shorter side).
    static constexpr float kPictureCornerRadius = 16;

    UiPainter(SDL_Renderer* renderer, TriangleBatch& batch, TextCache& texts, FontLibrary& fonts);

    /// Draws every graphic of the placed element's object, in the order of its components.
    /// Draws the placement where its look puts it (PlacementLook).
    void Draw(const UIPlacement& placement);
    int LabelsDrawn() const { return labels_; }
    int ParticlesDrawn() const { return particles_; }

    /// The font pixel size for text whose lines are `lineHeight` pixels apart. Sizes are taken in
    /// steps (of about 6 %) so that text being zoomed is not rendered again every frame; the texture
    /// is scaled by the rest.
    int FontPixelsFor(float lineHeight) const;

private:
    Color Faded(Color color) const {
        color.a *= opacity_;
        return color;
    }
    void DrawImage(const Image& image, const UIPlacement& placement);
    void DrawSlider(const Slider& slider, const UIPlacement& placement);
    void DrawLabel(const Label& label, const UIPlacement& placement);
    /// A particle system on a screen canvas: its units are canvas units with y up, counted from the
    /// element's pivot.
    void DrawCanvasParticles(const ParticleSystem& system, const UIPlacement& placement);
    /// An image's picture in `rect` (pixels), tinted by `color`.
    void DrawPicture(const Picture& picture, const Rect& rect, Color color, float pixelsPerUnit);
    void DrawShape(const std::string& shape, const Rect& rect, Color color, float pixelsPerUnit);
    void DrawFile(const std::string& file, const Rect& rect, Color color);
    void DrawDrawing(const std::vector<DrawingPart>& parts, const Rect& rect, Color color);
    /// Draws `draw` clipped to `clip` (pixels), within the clip already in force.
    template <class F>
    void Clipped(const Rect& clip, F&& draw);

    SDL_Renderer* renderer_;
    TriangleBatch& batch_;
    TextCache& texts_;
    PictureFiles files_;
    float lineHeightPerPixel_ = 1.17f;  // DejaVu Sans: line spacing ÷ font size
    float opacity_ = 1;                 // the look's opacity for the placement being drawn
    int labels_ = 0;
    int particles_ = 0;
    bool clipping_ = false;  // a clip rectangle is in force (a scroll area's, or a fill's)
    Rect clip_;
};

}  // namespace Engine
