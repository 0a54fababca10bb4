/*
 * Adds each frame's delta time to the shared statistics and keeps no state here.
 */
#include "game/PlayTime.h"

#include "persistence/DataManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Time.h"

namespace Tarnbolt {

void PlayTime::Update() { DataManager::statistics.AddPlayed(Engine::Time::DeltaTime()); }

ENGINE_COMPONENT(PlayTime);

}  // namespace Tarnbolt
