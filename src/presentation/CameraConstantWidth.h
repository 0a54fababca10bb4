#pragma once
// Fits the camera on its own object once, before its first frame, to the screen's aspect ratio, so
// that the scene keeps the width (WidthOrHeight 0), the height (1) or a blend of both that it has at
// the design resolution. A later change of the screen's aspect is not followed.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace Tarnbolt {

class CameraConstantWidth : public Engine::Component {
public:
    /// Design resolution, width × height, in pixels.
    Engine::Vector2 DefaultResolution{720, 1280};
    /// 0 keeps the design width, 1 the design height; used clamped to 0 … 1.
    float WidthOrHeight = 0;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Start() override;

private:
    /// The vertical field of view, in degrees, that a horizontal one gives at width ÷ height
    /// `aspectRatio`; with the inverse ratio it turns a vertical angle into the horizontal one.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    Engine::Camera* componentCamera = nullptr;
    float initialSize = 0;
    float targetAspect = 0;
    float initialFov = 0;
    /// Degrees; replaced before the first frame by the horizontal field of view at the design aspect.
    float horizontalFov = 120;
};

}  // namespace Tarnbolt
