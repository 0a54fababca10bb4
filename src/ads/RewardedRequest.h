#pragma once
// What every button that shows a rewarded advertisement does when pressed: "Click" (where its
// feature plays one), the reward handler subscribed to the adapter's ADEvent, then the
// advertisement asked for. A skipped or failed advertisement leaves the handler waiting for the
// next finished one (ADManager).

#include "ads/ADManager.h"
#include "presentation/AudioManager.h"

namespace Tarnbolt {

template <class Owner>
void AskForReward(Owner* owner, void (Owner::*reward)(), bool click = true) {
    if (click && AudioManager::Instance) AudioManager::Instance->Play("Click");
    if (owner) ADManager::ADEvent.Subscribe(owner, reward);
    ADManager::ShowRewardedVideo();
}

}  // namespace Tarnbolt
