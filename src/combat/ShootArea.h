#pragma once
// The touch area of one hangar that makes its tank fire. Shown while the hangar has a tank (bought
// or previewed); the hangar and its preview panel point it at the tank they place. Each press is
// one shot (or one shortening of the reload): holding the finger down does not repeat it.

#include "platform/Component.h"
#include "platform/Object.h"

namespace Tarnbolt {

class TankControl;

class ShootArea : public Engine::Component {
public:
    /// The tank that fires; empty while the hangar has none.
    Engine::Ref<Tarnbolt::TankControl> TankControl;

    /// Logs "Click Down" and makes the tank shoot, if there is one.
    void OnPointerDown() override;
    /// Logs "Click Up".
    void OnPointerUp() override;
};

}  // namespace Tarnbolt
