/*
 * Start reads the camera's size and field of view before it changes anything, so both results are
 * blended from the untouched values, and then writes only the one that fits the camera's
 * projection.
 */
#include "presentation/CameraConstantWidth.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"

#include <cmath>

namespace Tarnbolt {

void CameraConstantWidth::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("DefaultResolution", DefaultResolution);
    f.Field("WidthOrHeight", WidthOrHeight);
}

void CameraConstantWidth::Start() {
    componentCamera = GetComponent<Engine::Camera>();
    if (!componentCamera) return;
    initialSize = componentCamera->OrthographicSize;
    targetAspect = DefaultResolution.x / DefaultResolution.y;
    initialFov = componentCamera->FieldOfView;
    // The inverse ratio multiplies the half angle's tangent by the aspect: 60 degrees vertical at
    // 0.5625 gives about 36 horizontal.
    horizontalFov = CalcVerticalFov(initialFov, 1 / targetAspect);

    auto blend = [this](float a, float b) { return a + (b - a) * Engine::Mathf::Clamp01(WidthOrHeight); };
    float aspect = componentCamera->Aspect();
    if (componentCamera->Orthographic) {
        // At blend 0, size times aspect stays constant: 5 at 0.5625 becomes 6.25 at 0.45.
        componentCamera->OrthographicSize = blend(initialSize * (targetAspect / aspect), initialSize);
    } else {
        componentCamera->FieldOfView = blend(CalcVerticalFov(horizontalFov, aspect), initialFov);
    }
}

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    constexpr float degreesToRadians = 0.017453292f;
    constexpr float radiansToDegrees = 57.29578f;
    return 2 * std::atan(std::tan(hFovInDeg * degreesToRadians * 0.5f) / aspectRatio) * radiansToDegrees;
}

ENGINE_COMPONENT(CameraConstantWidth);

}  // namespace Tarnbolt
