/*
 * Turns each press into one Shoot call on the linked tank; a release only writes a log line.
 */
#include "combat/ShootArea.h"

#include "combat/TankControl.h"
#include "platform/ComponentTypes.h"
#include "platform/Log.h"

namespace Tarnbolt {

void ShootArea::OnPointerDown() {
    Engine::Log::Info("Click Down");
    if (TankControl) TankControl->Shoot();
}

void ShootArea::OnPointerUp() { Engine::Log::Info("Click Up"); }

ENGINE_COMPONENT(ShootArea);

}  // namespace Tarnbolt
