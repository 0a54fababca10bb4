#include "combat/BarReload.h"

#include "combat/TankControl.h"
#include "platform/Camera.h"
#include "platform/ComponentTypes.h"
#include "platform/Time.h"

namespace Tarnbolt {

void BarReload::DeclareFields(Engine::FieldVisitor& f) { f.Field("FillBar", FillBar); }

void BarReload::Start() {
    if (FillBar) FillBar->SetFillAmount(0);
}

void BarReload::Setup(float value) {
    Amount = value;
    Value = value;
    // Two timers running at once would both subtract from Amount and end the reload early.
    StopAllCoroutines();
    StartCoroutine(FillTimer());
}

// Ends the countdown without touching IsReload, which only a timer that runs out clears.
void BarReload::Stop() {
    StopAllCoroutines();
    if (FillBar) FillBar->SetFillAmount(0);
    Amount = 0;
}

Engine::Routine BarReload::FillTimer() {
    while (true) {
        Amount -= Engine::Time::DeltaTime();
        // Far from the view the fill is left as it is: a share of Amount, it is right again the
        // first frame the bar is near.
        if (Engine::Camera::NearMainViewOfFrame(Owner().Position())) ShowFill();
        co_await Engine::EndOfFrame();
        if (Amount <= 0) break;
    }
    if (FillBar) FillBar->SetFillAmount(0);
    if (tankControl) tankControl->IsReload = false;
}

void BarReload::ShowFill() {
    if (!FillBar) return;
    // A reload of no length shows empty rather than dividing by 0.
    FillBar->SetFillAmount(Value > 0 ? Amount / Value : 0);
}

ENGINE_COMPONENT(BarReload);

}  // namespace Tarnbolt
