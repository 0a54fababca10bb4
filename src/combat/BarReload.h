#pragma once
// The reload bar of one hangar: its fill shows the share of the current reload still to run. The
// bar belongs to the hangar; each tank placed there is handed it and tells it which tank uses it.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Tarnbolt {

class TankControl;

class BarReload : public Engine::Component {
public:
    /// Fill amount 0..1: Amount / Value.
    Engine::Ref<Engine::Image> FillBar;
    /// Seconds of the reload still to run; may go below 0.
    float Amount = 0;
    /// Seconds of the whole current reload, the divisor of the fill.
    float Value = 0;
    /// The tank using the bar; set by the tank before its first frame.
    Engine::Ref<Tarnbolt::TankControl> tankControl;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Empties the bar.
    void Start() override;
    /// Ends any reload display at once: the bar's routines stop, the fill and Amount become 0. The
    /// tank's IsReload is left as it is.
    void Stop();
};

}  // namespace Tarnbolt
