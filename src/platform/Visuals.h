#pragma once
// The look of scene objects: flat shapes with a colour, drawn in the plane of their object.
//
// A shape lies in its object's local x-y plane (facing the camera, which looks along +z), centred
// at `offset` and `size` wide and high in the object's local units; the object's position, rotation
// and scale place it in the world. The window draws every shape of an object active in the hierarchy
// through the camera: farther shapes first, so nearer ones cover them. Shapes at the same depth are
// drawn by `sortingOrder` (higher over lower), then in scene order (later objects over earlier ones).
// The window files a shape by what it reaches (engine/visuals/DrawnObjects.h): its size, offset and
// points are taken at the first drawing after it is shown. Set them before (as content does); a
// change while it stays shown takes effect once it is shown again.

#include "platform/Colored.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace Engine {

/// An animator's colour keys set `color` (platform/Animation.h).
class Shape : public Component, public Colored {
public:
    Color color{};
    Vector2 size{1, 1};
    Vector2 offset{};
    int sortingOrder = 0;

    void DeclareFields(FieldVisitor& f) override;
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

class FilledRectangle final : public Shape {
public:
    void DeclareFields(FieldVisitor& f) override;
};

/// A rectangle with rounded corners; the radius is in the object's local units and is kept to at
/// most half the shorter side.
class RoundedBox final : public Shape {
public:
    float cornerRadius = 0.1f;
    void DeclareFields(FieldVisitor& f) override;
};

/// The ellipse that fills `size`: a circle when width and height are equal.
class Circle final : public Shape {
public:
    void DeclareFields(FieldVisitor& f) override;
};

/// A polygon through `points` (in order, either direction; it may be concave but not cross itself),
/// each scaled by `size` and moved by `offset`, so the default size {1, 1} takes the points as they
/// are. Fewer than three points draw nothing.
class Polygon final : public Shape {
public:
    std::vector<Vector2> points;
    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace Engine
