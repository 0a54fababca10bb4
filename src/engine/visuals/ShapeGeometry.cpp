/*
 * Turns a shape into points and the index triples that fill them. MeshOf picks the route: a
 * polygon's points are scaled and go through Triangulate, which cuts off ears, while the other
 * shapes get a convex outline that FanOf splits from its first point. Curved outlines are joined
 * from the quarter arcs of AddQuarter. Outlines run counter-clockwise with y upward, and nothing
 * is kept between calls.
 */
#include "engine/visuals/ShapeGeometry.h"

#include "platform/ComponentCast.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive when a to b turns counter-clockwise
// about o with y upward, 0 when the three are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Sums the cross products of neighbouring corners; the sign tells the winding, positive for
// counter-clockwise, which Triangulate uses to order its ring.
float SignedArea(const std::vector<Vector2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle; points on an edge count as inside, so a touching corner blocks the ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// An arc of `segments` pieces around `centre` from `fromRadians`, a quarter turn counter-clockwise.
void AddQuarter(std::vector<Vector2>& out, Vector2 centre, Vector2 radius, float fromRadians, int segments) {
    // Both ends are included, so `segments` pieces give segments + 1 points: two pieces from 0
    // give 0, 45 and 90 degrees.
    for (int i = 0; i <= segments; ++i) {
        const float angle = fromRadians + (std::numbers::pi_v<float> / 2) * static_cast<float>(i) / segments;
        out.push_back({centre.x + radius.x * std::cos(angle), centre.y + radius.y * std::sin(angle)});
    }
}

}  // namespace

std::vector<int> Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<int> triangles;
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return triangles;
    const float area = SignedArea(polygon);
    // Without a signed area there is no winding to go by, and a coordinate that is not finite
    // would spoil the ear tests. Crossing lobes that cancel out end here too.
    if (area == 0 || !std::isfinite(area)) return triangles;

    // Work on a counter-clockwise ring of indices, cutting off one ear at a time.
    std::vector<int> ring(static_cast<std::size_t>(n));
    // A clockwise polygon is walked backwards, four corners as 3, 2, 1, 0, so the ear tests can
    // assume one winding. The indices still refer to the caller's points.
    for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = area > 0 ? i : n - 1 - i;
    // Counts the corners tried since the last ear; once it exceeds the ring's size a full round
    // has found none, and the loop ends instead of circling for ever.
    std::size_t guard = 0;
    std::size_t i = 0;
    while (ring.size() > 3 && guard <= ring.size()) {
        ++guard;
        const std::size_t m = ring.size();
        const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        const Vector2 a = polygon[static_cast<std::size_t>(ia)], b = polygon[static_cast<std::size_t>(ib)],
                      c = polygon[static_cast<std::size_t>(ic)];
        // Only a corner that turns left can be an ear; a straight one has no area to cut off.
        bool ear = Cross(a, b, c) > 0;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const int ip = ring[k];
            // The ear's own corners lie on its edges and would count as inside, blocking every
            // ear.
            if (ip == ia || ip == ib || ip == ic) continue;
            if (InsideTriangle(polygon[static_cast<std::size_t>(ip)], a, b, c)) ear = false;
        }
        if (ear) {
            triangles.insert(triangles.end(), {ia, ib, ic});
            // `i` stays put, so the corner after the removed one is tried next.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            guard = 0;
        } else {
            ++i;
        }
        // Removing the last entry leaves `i` one past the end; this wraps it to the start. The
        // ring holds at least three here.
        i %= ring.size();
    }
    // A self-crossing outline has no ears left: it is filled as far as it went.
    if (ring.size() == 3) triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
    return triangles;
}

ShapeMesh FanOf(std::vector<Vector2> convexOutline) {
    ShapeMesh mesh;
    mesh.points = std::move(convexOutline);
    // n points give n - 2 triangles: four give 0, 1, 2 and 0, 2, 3. Fewer than three give none.
    for (int i = 1; i + 1 < static_cast<int>(mesh.points.size()); ++i) {
        mesh.triangles.insert(mesh.triangles.end(), {0, i, i + 1});
    }
    return mesh;
}

std::vector<Vector2> RectangleOutline(Vector2 centre, Vector2 halfSize) {
    // One negative half size would mirror the box and reverse its winding.
    const Vector2 h{std::fabs(halfSize.x), std::fabs(halfSize.y)};
    return {{centre.x - h.x, centre.y - h.y},
            {centre.x + h.x, centre.y - h.y},
            {centre.x + h.x, centre.y + h.y},
            {centre.x - h.x, centre.y + h.y}};
}

std::vector<Vector2> EllipseOutline(Vector2 centre, Vector2 radii, int segmentsPerQuarter) {
    // Zero pieces would make AddQuarter divide by zero.
    const int segments = std::max(1, segmentsPerQuarter);
    const Vector2 r{std::fabs(radii.x), std::fabs(radii.y)};
    std::vector<Vector2> outline;
    for (int q = 0; q < 4; ++q) {
        AddQuarter(outline, centre, r, static_cast<float>(q) * std::numbers::pi_v<float> / 2, segments);
        outline.pop_back();  // the next quarter starts there
    }
    return outline;
}

std::vector<Vector2> RoundedBoxOutline(Vector2 centre, Vector2 halfSize, float radius, int segmentsPerQuarter) {
    const int segments = std::max(1, segmentsPerQuarter);
    const Vector2 h{std::fabs(halfSize.x), std::fabs(halfSize.y)};
    // A radius of 5 on half sizes 4 and 2 becomes 2, so opposite corner arcs cannot overlap.
    const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    if (!(r > 0)) return RectangleOutline(centre, h);
    const float pi = std::numbers::pi_v<float>;
    const Vector2 c = centre;
    std::vector<Vector2> outline;
    // Each arc keeps both ends, because the straight sides run from the end of one to the start of
    // the next.
    AddQuarter(outline, {c.x + h.x - r, c.y + h.y - r}, {r, r}, 0, segments);
    AddQuarter(outline, {c.x - h.x + r, c.y + h.y - r}, {r, r}, pi / 2, segments);
    AddQuarter(outline, {c.x - h.x + r, c.y - h.y + r}, {r, r}, pi, segments);
    AddQuarter(outline, {c.x + h.x - r, c.y - h.y + r}, {r, r}, 3 * pi / 2, segments);
    return outline;
}

int SegmentsForRadius(float pixels) {
    if (!(pixels > 0)) return 1;
    // With the square root, the gap between curve and chord stays near 0.14 pixels whatever the
    // radius, until a limit applies: radius 16 gives 6 pieces.
    return std::clamp(static_cast<int>(std::lround(std::sqrt(pixels) * 1.5f)), 2, 16);
}

ShapeMesh MeshOf(const Shape& shape, int segmentsPerQuarter) {
    const Vector2 half = shape.size / 2;
    const Vector2 c = shape.offset;
    if (const auto* polygon = detail::ComponentCast<Polygon>(&shape)) {
        ShapeMesh mesh;
        // The points are fractions of the size. A negative size mirrors them, which Triangulate
        // copes with as it takes either winding.
        for (Vector2 p : polygon->points) mesh.points.push_back({c.x + p.x * shape.size.x, c.y + p.y * shape.size.y});
        mesh.triangles = Triangulate(mesh.points);
        if (mesh.triangles.empty()) mesh.points.clear();
        return mesh;
    }
    // A flat shape would only give triangles without area. Polygons have returned above, where
    // Triangulate's area test does this job.
    if (half.x == 0 || half.y == 0) return {};
    if (detail::ComponentCast<Circle>(&shape)) return FanOf(EllipseOutline(c, half, segmentsPerQuarter));
    if (const auto* box = detail::ComponentCast<RoundedBox>(&shape)) {
        return FanOf(RoundedBoxOutline(c, half, box->cornerRadius, segmentsPerQuarter));
    }
    return FanOf(RectangleOutline(c, half));
}

}  // namespace Engine
