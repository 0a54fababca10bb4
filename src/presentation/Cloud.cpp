#include "presentation/Cloud.h"

#include "platform/Camera.h"
#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/MoveCamera.h"

namespace Decoration::Tarnbolt {

void Cloud::DeclareFields(Engine::FieldVisitor& f) { f.Field("speed", speed); }

void Cloud::Start() {
    MoveCamera = ::Tarnbolt::MoveCamera::instance;
    drifted_ = Owner().Position();
}

void Cloud::Update() {
    Engine::GameObject& self = Owner();
    Engine::Vector3 right = self.Rotation() * Engine::Vector3{1, 0, 0};
    drifted_ = drifted_ + right * (speed * Engine::Time::DeltaTime());
    if (Engine::Camera::NearMainViewOfFrame(drifted_)) {
        self.SetPosition(drifted_);
        drifted_ = self.Position();  // as the object holds it
    }
    // Without a camera controller there is no removal line and the cloud only drifts.
    if (!MoveCamera || self.IsBeingRemoved()) return;
    if (drifted_.x >= MoveCamera->PositiveLimitPosition.x + RemovalMargin) Engine::Destroy(self);
}

ENGINE_COMPONENT(Cloud);

}  // namespace Decoration::Tarnbolt
