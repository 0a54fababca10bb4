#include "presentation/Cloud.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/MoveCamera.h"

namespace Decoration::Tarnbolt {

void Cloud::DeclareFields(Engine::FieldVisitor& f) { f.Field("speed", speed); }

void Cloud::Start() { MoveCamera = ::Tarnbolt::MoveCamera::instance; }

void Cloud::Update() {
    Engine::GameObject& self = Owner();
    Engine::Vector3 right = self.Rotation() * Engine::Vector3{1, 0, 0};
    self.Translate(right * (speed * Engine::Time::DeltaTime()));
    // Without a camera controller there is no removal line and the cloud only drifts.
    if (!MoveCamera || self.IsBeingRemoved()) return;
    if (self.Position().x >= MoveCamera->PositiveLimitPosition.x + RemovalMargin) Engine::Destroy(self);
}

ENGINE_COMPONENT(Cloud);

}  // namespace Decoration::Tarnbolt
