#pragma once
// The camera the scene is drawn with.
//
// The scene is three-dimensional: x along the row of hangars, y up, z depth. The camera stands at
// its object's position and, unrotated, looks along +z with y up and x to the right on the screen.
// It follows its object's rotation too. Screen points are pixels with the origin at the top-left
// corner and y downward (platform/Screen.h); the screen's size gives the aspect ratio.

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Math.h"

#include <optional>

namespace Engine {

class Camera final : public Component {
public:
    bool Orthographic = false;
    /// Half the height of the view in world units (orthographic).
    float OrthographicSize = 5;
    /// The vertical field of view in degrees (perspective).
    float FieldOfView = 60;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;

    /// The first camera in the running scene whose object is shown (in the order they were shown),
    /// or nullptr.
    static Camera* Main();
    /// Whether a world point in front of the main camera lies within half a screen of its view
    /// (true without a main camera). Effects and texts farther off are not worth making: the camera
    /// cannot bring them into view before they are gone.
    static bool NearMainView(Vector3 worldPoint);
    /// NearMainView with the main camera and the screen as the frame's first call found them: a
    /// few multiplications a point, for asking about many objects in every frame where a view that
    /// moved later in the frame may be missed until the next one.
    static bool NearMainViewOfFrame(Vector3 worldPoint);

    /// Width ÷ height: the screen's, unless SetAspect gave another.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    /// The ray from the near plane through a screen point, pointing away from the camera.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    /// x and y: the screen point in pixels; z: the depth in front of the camera in world units
    /// (negative behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// The world point at a screen point (x, y in pixels) and a depth z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    /// The world point under a screen point on the plane of constant z `planeZ`; nothing when the
    /// ray runs parallel to that plane or meets it behind the camera.
    std::optional<Vector3> ScreenToWorldPointOnPlane(Vector2 screenPoint, float planeZ) const;
    /// Screen pixels per world unit for something facing the camera at this depth.
    float PixelsPerUnitAt(float depth) const;

    ~Camera() override;
    void DeclareFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<float> aspect_;
};

}  // namespace Engine
