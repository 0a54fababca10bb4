#pragma once
// The camera's projection taken once per drawn frame, so that the thousands of points of a frame do
// not each look up the camera's object and screen. Gives the same points as Camera::WorldToScreenPoint.

#include "platform/Camera.h"
#include "platform/Math.h"

namespace Engine {

class CameraProjection {
public:
    /// For the camera as it stands now and a screen of this size in pixels.
    CameraProjection(const Camera& camera, float screenWidth, float screenHeight);

    /// x, y: pixels (origin top-left, y down); z: the depth in front of the camera (negative behind).
    Vector3 ToScreen(Vector3 world) const;
    /// The depth in front of the camera alone.
    float DepthOf(Vector3 world) const { return Vector3::Dot(world - position_, forward_); }
    /// Pixels per world unit for something facing the camera at this depth.
    float PixelsPerUnitAt(float depth) const;
    /// True when a sphere of the world lies wholly outside the view: beyond an edge of the screen,
    /// wholly before the near plane or beyond the far plane.
    bool SphereOutsideView(Vector3 center, float radius) const;
    /// The world x that the view spans between the depths that the box from `low` to `high`
    /// reaches (cut to the near and far planes): whatever meets both the view and the box lies
    /// within [minX, maxX]. False when the view and the box's depths do not meet.
    bool XSpanWithin(Vector3 low, Vector3 high, float& minX, float& maxX) const;
    /// The same view reaching on without end: nothing is beyond its far plane.
    CameraProjection WithoutFarPlane() const;
    /// Whether the camera looks along +z with its x to the right and y up (it is not turned).
    bool Unturned() const;
    float NearPlane() const { return near_; }
    float FarPlane() const { return far_; }

private:
    Vector3 position_, right_, up_, forward_;
    bool orthographic_;
    float halfHeightAtUnitDepth_;  // perspective: tan(fov / 2); orthographic: the size itself
    float aspect_;
    float width_, height_;
    float near_, far_;
};

}  // namespace Engine
