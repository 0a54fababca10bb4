#pragma once
// The touch area of one hangar that makes its tank fire. Shown while the hangar has a tank (bought
// or previewed); the hangar and its preview panel point it at the tank they place.

#include "platform/Component.h"
#include "platform/Object.h"

namespace Tarnbolt {

class TankControl;

class ShootArea : public Engine::Component {
public:
    /// The tank that fires; empty while the hangar has none.
    Engine::Ref<Tarnbolt::TankControl> TankControl;
};

}  // namespace Tarnbolt
