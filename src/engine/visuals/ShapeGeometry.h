#pragma once
// Shapes as outlines and triangles, in their object's local plane: what the drawing projects.

#include "platform/Math.h"
#include "platform/Visuals.h"

#include <vector>

namespace Engine {

/// A flat outline and the triangles that fill it (each three indices into `points`).
struct ShapeMesh {
    std::vector<Vector2> points;
    std::vector<int> triangles;
};

/// The mesh of a shape in its object's local units. Curves (circle, rounded corners) get
/// `segmentsPerQuarter` straight pieces per quarter turn (at least 1). A shape with no area (a zero
/// size, a polygon of fewer than three points) gives an empty mesh.
ShapeMesh MeshOf(const Shape& shape, int segmentsPerQuarter);

/// Convex outlines, counter-clockwise, for shapes drawn in other units (the user interface draws in
/// pixels with y downward, where they run clockwise on the screen: the fill is the same).
std::vector<Vector2> RectangleOutline(Vector2 centre, Vector2 halfSize);
std::vector<Vector2> EllipseOutline(Vector2 centre, Vector2 radii, int segmentsPerQuarter);
/// The radius is kept to 0 ... the shorter half side; 0 gives the plain rectangle.
std::vector<Vector2> RoundedBoxOutline(Vector2 centre, Vector2 halfSize, float radius, int segmentsPerQuarter);
/// The triangles of a convex outline: a fan from its first point.
ShapeMesh FanOf(std::vector<Vector2> convexOutline);

/// Straight pieces per quarter turn that make a curve of this radius in pixels look round.
int SegmentsForRadius(float pixels);

/// Triangles filling a simple polygon (convex or not, either winding) by ear clipping; nothing when
/// the polygon has fewer than three corners or no area.
std::vector<int> Triangulate(const std::vector<Vector2>& polygon);

}  // namespace Engine
