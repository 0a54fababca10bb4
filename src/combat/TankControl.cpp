#include "combat/TankControl.h"

#include "combat/BarReload.h"
#include "platform/ComponentTypes.h"

namespace Tarnbolt {

void TankControl::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("Bullet", Bullet);
    f.Field("FirePoint", FirePoint);
    f.Field("Particles", Particles);
}

void TankControl::Start() {
    Anim = GetComponent<Engine::Animator>();
    if (barReload) barReload->tankControl = this;
}

void TankControl::ResetAutoShoot(bool shootBoost) {
    IsReload = false;
    isShootBoost = shootBoost;
    if (barReload) barReload->Stop();
    StopAllCoroutines();
}

ENGINE_COMPONENT(TankControl);

}  // namespace Tarnbolt
