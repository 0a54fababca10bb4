#pragma once
// Pans the camera with one finger and zooms it with two, gliding toward where the drag points and
// keeping it inside a box of limits. The box's right-hand edge follows the row of hangars: it is the
// x of the hangar placed last. Camera control is off until the loading sequence ends and while a
// panel that covers the screen is open. There is one MoveCamera in the scene.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PerGame.h"

namespace Tarnbolt {

class MoveCamera : public Engine::Component {
public:
    /// The single instance, set at creation.
    static Engine::PerGame<Engine::Ref<MoveCamera>> instance;

    /// Upper bound of the camera position on each axis; its x is set by SetupLimitX.
    Engine::Vector3 PositiveLimitPosition{};
    /// Lower bound of the camera position on each axis.
    Engine::Vector3 NegativeLimitPosition{};
    /// The camera that is moved.
    Engine::Ref<Engine::Camera> cam;
    /// z of the plane (facing the z axis) on which drag points are taken.
    float groundZ = 0;
    /// True after a frame in which two touches pinched, until the next one-finger move.
    bool isZoom = false;
    /// Glide rate toward the target position, per second.
    float sensitive = 0;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

    /// Switches camera control on or off for the whole scene.
    static void SetActiveCamera(bool status);
    static bool IsActiveCamera() { return isAliveCamera; }
    /// Moves the right-hand edge of the limit box to LimitX.
    void SetupLimitX(float LimitX);

    /// World units the camera moves along z per pixel of change in the distance between two fingers.
    static constexpr float ZoomPerPixel = 0.01f;

private:
    /// The world point under the pointer on the plane z = `z`.
    Engine::Vector3 GetWorldPosition(float z) const;
    void SetDirection();
    void Move();
    void Zoom(float increment);
    void LimitPosition();
    void HandleTouches();

    static Engine::PerGame<bool> isAliveCamera;
    /// The world point under the finger when the current drag began.
    Engine::Vector3 touchStart{};
    /// Where the glide is heading; only x and y are used.
    Engine::Vector3 FinishPosition{};
};

}  // namespace Tarnbolt
