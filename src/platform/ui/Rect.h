#pragma once
// An axis-aligned rectangle of the user interface: top-left corner, width and height, with y
// downward (canvas units or screen pixels, whichever the caller works in).

#include "platform/Math.h"

namespace Engine {

struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    /// The left and top edges are inside, the right and bottom ones are not.
    bool Contains(Vector2 p) const { return p.x >= X && p.x < X + Width && p.y >= Y && p.y < Y + Height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
