/*
 * Turns the insets, which are in canvas units, into screen pixels and adds one convex shape for
 * the top band and one for the bottom. The caller flushes the batch.
 */
#include "engine/sdl/SafeAreaBands.h"

#include "engine/ui/SafeArea.h"
#include "engine/visuals/ShapeGeometry.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Engine {
namespace {

// The home bar, in design units: a third of the design's width, as phones draw it.
constexpr Vector2 kHomeBarSize{240, 10};
constexpr SDL_Color kNotch{0, 0, 0, 255};
constexpr SDL_Color kHomeBar{20, 20, 20, 230};

}  // namespace

void DrawSafeAreaBands(TriangleBatch& batch) {
    const SafeAreaInsets insets = GetSafeAreaInsets();
    if (insets.Empty()) return;
    const Rect screen = ScreenCanvasRect();
    const float scale = ScreenCanvasScaling().Scale;
    if (insets.top > 0) {
        const Vector2 low = CanvasToScreenPoint({screen.X, screen.Y});
        const Vector2 high = CanvasToScreenPoint({screen.X + screen.Width, screen.Y + insets.top});
        batch.AddConvex(RectangleOutline((low + high) * 0.5f, (high - low) * 0.5f), kNotch);
    }
    if (insets.bottom > 0) {
        const float bottom = screen.Y + screen.Height;
        const Vector2 centre = CanvasToScreenPoint({screen.X + screen.Width / 2, bottom - insets.bottom / 2});
        // The bar never gets thicker than its band: at a scale of 2, an inset of 34 gives a half
        // height of 10 pixels, an inset of 6 only 6. Half the height is also the corner radius,
        // which makes the ends round.
        const Vector2 half{kHomeBarSize.x * scale / 2, std::min(kHomeBarSize.y, insets.bottom) * scale / 2};
        batch.AddConvex(RoundedBoxOutline(centre, half, half.y, SegmentsForRadius(half.y)), kHomeBar);
    }
}

}  // namespace Engine
