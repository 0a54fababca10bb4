/*
 * Reduces a camera to a position, three axes and a few numbers, and answers projection and
 * visibility questions from those alone. The constructor reads the camera once, so a projection
 * describes it as it stood then and must be made anew after the camera moves or the screen changes
 * size. The methods share one rule: half the view's height is fixed for an orthographic camera and
 * grows in proportion to depth for a perspective one, and half its width is that times the aspect.
 */
#include "engine/visuals/CameraProjection.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

CameraProjection::CameraProjection(const Camera& camera, float screenWidth, float screenHeight)
    : position_(camera.Owner().Position()),
      orthographic_(camera.Orthographic),
      halfHeightAtUnitDepth_(camera.Orthographic ? camera.OrthographicSize
                                                 : std::tan(camera.FieldOfView * Mathf::Deg2Rad * 0.5f)),
      aspect_(camera.Aspect()),
      width_(screenWidth),
      height_(screenHeight),
      near_(camera.NearClipPlane),
      far_(camera.FarClipPlane) {
    const Quaternion rotation = camera.Owner().Rotation();
    right_ = rotation * Vector3{1, 0, 0};
    up_ = rotation * Vector3{0, 1, 0};
    forward_ = rotation * Vector3{0, 0, 1};
}

Vector3 CameraProjection::ToScreen(Vector3 world) const {
    // With a 90 degree field of view the half height at depth 10 is 10, so a point 5 units up has
    // ndcY 0.5 and lands a quarter of the screen height from the top. In perspective a negative
    // depth flips both axes, so x and y mean something only when z is positive.
    const Vector3 d = world - position_;
    const float depth = Vector3::Dot(d, forward_);
    const float halfHeight = orthographic_ ? halfHeightAtUnitDepth_ : depth * halfHeightAtUnitDepth_;
    const float halfWidth = halfHeight * aspect_;
    const float ndcX = Vector3::Dot(d, right_) / halfWidth;
    const float ndcY = Vector3::Dot(d, up_) / halfHeight;
    return {(ndcX + 1) * 0.5f * width_, (1 - ndcY) * 0.5f * height_, depth};
}

bool CameraProjection::SphereOutsideView(Vector3 center, float radius) const {
    const Vector3 d = center - position_;
    const float depth = Vector3::Dot(d, forward_);
    // Each plane is tested on its own, so a sphere just off a corner of the view can still count
    // as not outside.
    if (depth + radius < near_ || depth - radius > far_) return true;
    const float x = std::fabs(Vector3::Dot(d, right_));
    const float y = std::fabs(Vector3::Dot(d, up_));
    if (orthographic_) {
        const float halfHeight = halfHeightAtUnitDepth_;
        return x - radius > halfHeight * aspect_ || y - radius > halfHeight;
    }
    // The distance beyond each side plane of the view, through the camera at the screen's edge.
    const float slopeY = halfHeightAtUnitDepth_;
    const float slopeX = slopeY * aspect_;
    // The square root turns the sideways excess into the perpendicular distance from the slanted
    // plane: with slope 1, x 10 and depth 4 the excess is 6 but the distance about 4.24.
    return (x - depth * slopeX) / std::sqrt(1 + slopeX * slopeX) > radius ||
           (y - depth * slopeY) / std::sqrt(1 + slopeY * slopeY) > radius;
}

bool CameraProjection::XSpanWithin(Vector3 low, Vector3 high, float& minX, float& maxX) const {
    const Vector3 centre = (low + high) * 0.5f;
    const Vector3 half = (high - low) * 0.5f;
    const float centreDepth = Vector3::Dot(centre - position_, forward_);
    // Half the box's extent along the view direction, whichever way the camera is turned.
    const float depthReach =
        std::fabs(half.x * forward_.x) + std::fabs(half.y * forward_.y) + std::fabs(half.z * forward_.z);
    const float nearest = std::max(near_, centreDepth - depthReach);
    const float farthest = std::min(far_, centreDepth + depthReach);
    if (!(nearest <= farthest)) return false;
    // The view's cross-section is a rectangle whose middle and size change linearly with the depth:
    // its x is widest at one of the two depths.
    minX = std::numeric_limits<float>::max();
    maxX = std::numeric_limits<float>::lowest();
    for (const float depth : {nearest, farthest}) {
        const float halfHeight = orthographic_ ? halfHeightAtUnitDepth_ : depth * halfHeightAtUnitDepth_;
        const float halfWidth = halfHeight * aspect_;
        const float middle = position_.x + forward_.x * depth;
        // For an unturned camera at x 2 with slope 1 and aspect 2, depth 10 gives a spread of 20
        // and a span from -18 to 22.
        const float spread = std::fabs(right_.x) * halfWidth + std::fabs(up_.x) * halfHeight;
        minX = std::min(minX, middle - spread);
        maxX = std::max(maxX, middle + spread);
    }
    return true;
}

CameraProjection CameraProjection::WithoutFarPlane() const {
    CameraProjection endless = *this;
    endless.far_ = std::numeric_limits<float>::infinity();
    return endless;
}

bool CameraProjection::Unturned() const {
    return right_ == Vector3{1, 0, 0} && up_ == Vector3{0, 1, 0} && forward_ == Vector3{0, 0, 1};
}

float CameraProjection::PixelsPerUnitAt(float depth) const {
    const float halfHeight = orthographic_ ? halfHeightAtUnitDepth_ : depth * halfHeightAtUnitDepth_;
    return height_ / (2 * halfHeight);
}

}  // namespace Engine
