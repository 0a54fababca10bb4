#pragma once
// Filling convex outlines by rows of pixels, for the software renderer: a few filled rectangles
// per shape are much cheaper for it than triangles. A pixel is filled when its centre lies inside.

#include "platform/Math.h"

#include <vector>

namespace Engine {

/// Pixels [x, x + width) × [y, y + height).
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

/// Appends boxes covering the pixels whose centres lie inside the convex outline (screen pixels,
/// either winding), kept within rows 0 ... rowLimit - 1. Runs of rows with the same span become one
/// box, so an upright rectangle is a single box.
void AppendConvexSpans(const std::vector<Vector2>& outline, int rowLimit, std::vector<PixelBox>& boxes);

}  // namespace Engine
