/*
 * Hands out the managers held by the current GameManager. Each call looks the instance up anew and
 * gives null while there is none, so the result can change between calls.
 */
#include "economy/RunningManagers.h"

#include "game/GameManager.h"

namespace Tarnbolt {

Engine::Ref<GameManager> RunningGameManager() { return GameManager::Instance; }

Engine::Ref<TankManager> RunningTankManager() {
    return GameManager::Instance ? GameManager::Instance->TankManager : nullptr;
}

Engine::Ref<HangarManager> RunningHangarManager() {
    return GameManager::Instance ? GameManager::Instance->HangarManager : nullptr;
}

Engine::Ref<TargetManager> RunningTargetManager() {
    return GameManager::Instance ? GameManager::Instance->TargetManager : nullptr;
}

}  // namespace Tarnbolt
