// Rows of pixels for the software renderer: the pixels whose centres lie inside, no more, no less.
#include "engine/visuals/PixelSpans.h"
#include "engine/visuals/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Engine;

namespace {

// Fills convex outlines with AppendConvexSpans and checks which pixels the resulting boxes cover.
// PixelCount adds up the boxes' areas, while CentreInsideConvex decides for a single pixel centre
// straight from the outline, giving the tests an answer that does not depend on the spans. The
// boxes are appended to a vector the caller owns, so it has to be empty before a new count.
long PixelCount(const std::vector<PixelBox>& boxes) {
    long count = 0;
    for (const PixelBox& box : boxes) count += static_cast<long>(box.width) * box.height;
    return count;
}

bool CentreInsideConvex(const std::vector<Vector2>& outline, float x, float y) {
    // Inside when on the same side of every edge (either winding).
    int sign = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        // A centre exactly on an edge's line has no side there, so the other edges decide and a
        // point on the border counts as inside.
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

TEST(PixelSpans, AnUprightRectangleIsOneBoxOfItsPixels) {
    std::vector<PixelBox> boxes;
    // Centre {50, 30} with half sizes {10, 5} spans x 40 to 60 and y 25 to 35. The ten equal rows
    // have to come back merged into one box.
    AppendConvexSpans(RectangleOutline({50, 30}, {10, 5}), 1000, boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (PixelBox{40, 25, 20, 10}));
}

TEST(PixelSpans, EveryPixelWhoseCentreIsInsideIsFilledOnce) {
    const std::vector<std::vector<Vector2>> outlines = {
        EllipseOutline({40.3f, 37.8f}, {25, 17}, 8),
        {{3.2f, 4.1f}, {61.7f, 20.5f}, {18.9f, 70.2f}},        // a triangle, clockwise on the screen
        {{18.9f, 70.2f}, {61.7f, 20.5f}, {3.2f, 4.1f}},        // the same, the other way round
        RoundedBoxOutline({32.1f, 31.7f}, {28.3f, 12.2f}, 6, 4),
    };
    for (const auto& outline : outlines) {
        std::vector<PixelBox> boxes;
        AppendConvexSpans(outline, 1000, boxes);
        // Hits are counted rather than flagged, so a pixel covered by two boxes shows up as 2 and
        // is wrong too. The outlines all fit in the 80 by 80 grid, which keeps y * 80 + x within
        // it.
        std::vector<int> hits(80 * 80, 0);
        for (const PixelBox& box : boxes)
            for (int y = box.y; y < box.y + box.height; ++y)
                for (int x = box.x; x < box.x + box.width; ++x) ++hits[static_cast<std::size_t>(y * 80 + x)];
        int wrong = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const int expected = CentreInsideConvex(outline, x + 0.5f, y + 0.5f) ? 1 : 0;
                if (hits[static_cast<std::size_t>(y * 80 + x)] != expected) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "outline of " << outline.size() << " points";
    }
}

TEST(PixelSpans, RowsOutsideTheOutputAreLeftOut) {
    std::vector<PixelBox> boxes;
    AppendConvexSpans(RectangleOutline({10, 50}, {5, 100}), 60, boxes);  // rows -50 ... 150
    ASSERT_EQ(boxes.size(), 1u);
    // Of those rows only 0 to 59 remain; the width runs from 5 to 15.
    EXPECT_EQ(boxes[0], (PixelBox{5, 0, 10, 60}));
    boxes.clear();
    // A coordinate that is not a number must yield no pixels.
    AppendConvexSpans({{0, 0}, {NAN, 5}, {5, 5}}, 60, boxes);
    EXPECT_EQ(PixelCount(boxes), 0);
}

}  // namespace
