#pragma once
// Rays and planes in the scene's world space.

#include "platform/Math.h"

#include <cmath>

namespace Engine {

struct Ray {
    Vector3 Origin;
    Vector3 Direction;  // unit length

    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

/// The points p with Dot(Normal, p) + Distance == 0.
struct Plane {
    Vector3 Normal{0, 0, 1};
    float Distance = 0;

    Plane() = default;
    Plane(Vector3 normal, Vector3 point) : Normal(normal.Normalized()), Distance(-Vector3::Dot(Normal, point)) {}

    /// Where the ray meets the plane, as a distance along the ray. `enter` is 0 for a ray parallel to
    /// the plane and negative for a plane behind the ray's origin; the result tells whether the plane
    /// lies ahead (enter > 0).
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vector3::Dot(ray.Direction, Normal);
        if (std::fabs(along) < 1e-7f) {
            enter = 0;
            return false;
        }
        enter = (-Vector3::Dot(ray.Origin, Normal) - Distance) / along;
        return enter > 0;
    }
};

}  // namespace Engine
