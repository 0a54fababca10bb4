/*
 * Bounds a shape by a ball in two stages: LocalReach measures it in the object's units from
 * HalfExtent, then WorldReach scales that by LargestStretch and adds a margin.
 */
#include "engine/visuals/ShapeReach.h"

#include "platform/ComponentCast.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector2 HalfExtent(const Shape& shape) {
    if (const auto* polygon = detail::ComponentCast<Polygon>(&shape)) {
        Vector2 reach{};
        for (Vector2 p : polygon->points)
            reach = {std::max(reach.x, std::fabs(p.x * shape.size.x)),
                     std::max(reach.y, std::fabs(p.y * shape.size.y))};
        return reach;
    }
    return {std::fabs(shape.size.x) / 2, std::fabs(shape.size.y) / 2};
}

float LargestStretch(const GameObject& object) {
    float stretch = 1;
    // Starts with the object itself: largest scales of 2 here and 3 on the parent give 6, even on
    // different axes.
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const Vector3 s = o->LocalScale();
        stretch *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    return stretch;
}

float LocalReach(const Shape& shape) {
    const Vector2 half = HalfExtent(shape);
    // Offset length plus half diagonal: offset (3, 4) with half size (3, 4) gives 10.
    return std::sqrt(shape.offset.x * shape.offset.x + shape.offset.y * shape.offset.y) +
           std::sqrt(half.x * half.x + half.y * half.y);
}

float WorldReach(float localReach, Vector3 origin, float stretch) {
    // Grows with the coordinates, as float rounding does.
    const float margin = 1e-3f * (1 + std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z));
    return localReach * stretch * 1.001f + margin;
}

}  // namespace Engine
