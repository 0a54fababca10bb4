#pragma once
// The game manager and the managers it holds, as the folders below the game's wiring reach them.
// The game manager holds them (game/GameManager.h) and stands above every folder that asks, so
// these are defined with the wiring (game/RunningManagers.cpp). Each is empty while there is no
// game manager, or while the game manager holds no such manager.

#include "platform/Object.h"

namespace Tarnbolt {

class GameManager;
class HangarManager;
class TankManager;
class TargetManager;

/// The game manager's single instance.
Engine::Ref<GameManager> RunningGameManager();
Engine::Ref<TankManager> RunningTankManager();
Engine::Ref<HangarManager> RunningHangarManager();
Engine::Ref<TargetManager> RunningTargetManager();

}  // namespace Tarnbolt
