#include "combat/BarReload.h"

#include "combat/TankControl.h"
#include "platform/ComponentTypes.h"

namespace Tarnbolt {

void BarReload::DeclareFields(Engine::FieldVisitor& f) { f.Field("FillBar", FillBar); }

void BarReload::Start() {
    if (FillBar) FillBar->SetFillAmount(0);
}

void BarReload::Stop() {
    StopAllCoroutines();
    if (FillBar) FillBar->SetFillAmount(0);
    Amount = 0;
}

ENGINE_COMPONENT(BarReload);

}  // namespace Tarnbolt
