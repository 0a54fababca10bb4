#pragma once
// The reload bar of one hangar: its fill shows the share of the current reload still to run. The
// bar belongs to the hangar; each tank placed there is handed it and tells it which tank uses it.
// The bar's routine belongs to the bar: it goes on when the tank is removed, until it ends by
// itself or Stop is called. At most one FillTimer runs per bar (Setup stops the others).

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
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
    /// Starts a reload display of `value` seconds: the bar is full and empties over that time.
    /// Its first step (one frame's time off) runs before this returns.
    void Setup(float value);
    /// Ends any reload display at once: the bar's routines stop, the fill and Amount become 0. The
    /// tank's IsReload is left as it is.
    void Stop();

    /// One frame's time off Amount per frame, and the fill shown where the bar is near the view;
    /// at 0 or below, the bar empties and the tank's IsReload is cleared at the end of that frame.
    Engine::Routine FillTimer();

private:
    void ShowFill();
};

}  // namespace Tarnbolt
