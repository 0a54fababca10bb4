#include "presentation/GiveWay.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"

namespace Tarnbolt {

Engine::PerGame<bool> GiveWay::giving;
Engine::PerGame<Engine::Notification> GiveWay::Changed;

void GiveWay::Set(bool givingWay) {
    if (giving == givingWay) return;
    giving = givingWay;
    Changed.Raise();
}

bool GiveWay::Giving() { return giving; }

void GiveWay::Awake() {
    Changed.Subscribe(this, &GiveWay::Apply);
    Apply();
}

void GiveWay::OnDestroy() { Changed.Unsubscribe(this, &GiveWay::Apply); }

void GiveWay::Apply() {
    if (giving && Owner().ActiveSelf()) {
        hidden_ = true;
        Owner().SetActive(false);
    } else if (!giving && hidden_) {
        hidden_ = false;
        Owner().SetActive(true);
    }
}

ENGINE_COMPONENT(GiveWay);

}  // namespace Tarnbolt
