#include "presentation/MoveCamera.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PerGame.h"
#include "platform/Time.h"

namespace Tarnbolt {

Engine::PerGame<Engine::Ref<MoveCamera>> MoveCamera::instance;
Engine::PerGame<bool> MoveCamera::isAliveCamera{false};

void MoveCamera::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("PositiveLimitPosition", PositiveLimitPosition);
    f.Field("NegativeLimitPosition", NegativeLimitPosition);
    f.Field("cam", cam);
    f.Field("groundZ", groundZ);
    f.Field("sensitive", sensitive);
}

void MoveCamera::Awake() {
    instance = this;
    // A new scene starts with control off, also when an earlier scene of the process switched it on.
    isAliveCamera = false;
}

void MoveCamera::SetActiveCamera(bool status) { isAliveCamera = status; }

void MoveCamera::SetupLimitX(float LimitX) {
    Engine::Log::Info("Camera");
    PositiveLimitPosition.x = LimitX;
}

void MoveCamera::Update() {
    // Off: no touch handling, and the glide stops where it is.
    if (!isAliveCamera) return;
    HandleTouches();
    Move();
    LimitPosition();
}

void MoveCamera::HandleTouches() {
    int count = Engine::Input::TouchCount();
    if (count < 1) return;
    Engine::Touch first = Engine::Input::GetTouch(0);
    switch (first.Phase) {
        case Engine::TouchPhase::Began:
            touchStart = GetWorldPosition(groundZ);
            break;
        case Engine::TouchPhase::Moved:
            if (count == 1) {
                // Coming out of a pinch the remaining finger grabs afresh, so the view does not jump.
                if (isZoom) {
                    touchStart = GetWorldPosition(groundZ);
                    isZoom = false;
                }
                SetDirection();
            } else if (count == 2) {
                isZoom = true;
                Engine::Touch second = Engine::Input::GetTouch(1);
                Engine::Vector2 before0 = first.Position - first.DeltaPosition;
                Engine::Vector2 before1 = second.Position - second.DeltaPosition;
                float previous = (before0 - before1).Magnitude();
                float current = (first.Position - second.Position).Magnitude();
                Zoom((current - previous) * ZoomPerPixel);
            }
            break;
        case Engine::TouchPhase::Ended:
            Engine::Log::Info("Ended Touch");
            break;
        case Engine::TouchPhase::Stationary:
        case Engine::TouchPhase::Cancelled:
            break;
    }
}

Engine::Vector3 MoveCamera::GetWorldPosition(float z) const {
    Engine::Ray ray = cam->ScreenPointToRay(Engine::Input::PointerPosition());
    Engine::Plane ground({0, 0, 1}, {0, 0, z});
    // A parallel ray gives 0 and a plane behind the camera a negative distance; both are used as
    // they come, which keeps every later step finite.
    float distance = 0;
    ground.Raycast(ray, distance);
    return ray.GetPoint(distance);
}

void MoveCamera::SetDirection() { FinishPosition = touchStart - GetWorldPosition(groundZ) + cam->Owner().Position(); }

void MoveCamera::Move() {
    Engine::GameObject& camera = cam->Owner();
    Engine::Vector3 p = camera.Position();
    float t = Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * sensitive);
    camera.SetPosition({p.x + (FinishPosition.x - p.x) * t, p.y + (FinishPosition.y - p.y) * t, p.z});
}

void MoveCamera::Zoom(float increment) {
    Engine::GameObject& camera = cam->Owner();
    Engine::Vector3 p = camera.Position();
    camera.SetPosition({p.x, p.y, p.z + increment});
}

void MoveCamera::LimitPosition() {
    auto clamp = [](float v, float low, float high) { return v < low ? low : (v > high ? high : v); };
    Engine::GameObject& camera = cam->Owner();
    Engine::Vector3 p = camera.Position();
    camera.SetPosition({clamp(p.x, NegativeLimitPosition.x, PositiveLimitPosition.x),
                        clamp(p.y, NegativeLimitPosition.y, PositiveLimitPosition.y),
                        clamp(p.z, NegativeLimitPosition.z, PositiveLimitPosition.z)});
    // The glide's target is held in the box as well. A drag past the end of the row would otherwise
    // leave it beyond the edge, and the next hangar, which widens the box, would set the view gliding
    // there by itself, as far as the finger had gone past the edge.
    FinishPosition.x = clamp(FinishPosition.x, NegativeLimitPosition.x, PositiveLimitPosition.x);
    FinishPosition.y = clamp(FinishPosition.y, NegativeLimitPosition.y, PositiveLimitPosition.y);
}

ENGINE_COMPONENT(MoveCamera);

}  // namespace Tarnbolt
