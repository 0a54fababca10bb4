#include "engine/visuals/CameraProjection.h"

#include "platform/GameObject.h"

#include <cmath>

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
    return (x - depth * slopeX) / std::sqrt(1 + slopeX * slopeX) > radius ||
           (y - depth * slopeY) / std::sqrt(1 + slopeY * slopeY) > radius;
}

float CameraProjection::PixelsPerUnitAt(float depth) const {
    const float halfHeight = orthographic_ ? halfHeightAtUnitDepth_ : depth * halfHeightAtUnitDepth_;
    return height_ / (2 * halfHeight);
}

}  // namespace Engine
