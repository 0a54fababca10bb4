/*
 * For swaps the shared reference and raises Changed only when Giving flips; each component's Apply
 * then reads Giving again and hides or restores its own object.
 */
#include "presentation/GiveWay.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"

namespace Tarnbolt {

Engine::PerGame<Engine::Ref<Engine::GameObject>> GiveWay::opened_;
Engine::PerGame<Engine::Notification> GiveWay::Changed;

void GiveWay::For(Engine::GameObject* opened) {
    const bool was = Giving();
    opened_ = Engine::Ref<Engine::GameObject>(opened);
    if (Giving() != was) Changed.Raise();
}

bool GiveWay::Giving() { return static_cast<bool>(opened_.Get()); }

void GiveWay::Awake() {
    Changed.Subscribe(this, &GiveWay::Apply);
    // Changed reports only flips, so a component created while the preview is open must catch up
    // here.
    Apply();
}

void GiveWay::OnDestroy() { Changed.Unsubscribe(this, &GiveWay::Apply); }

void GiveWay::Apply() {
    const bool giving = Giving();
    // An object already inactive stays unmarked, so closing the preview leaves it hidden.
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
