#pragma once
// Settings chosen when the game is built (CMake cache variables), not by content or by the player.

#include <string>

namespace Engine::BuildSettings {

/// The game's identifier with the advertising service, passed to its initialisation
/// (TARNBOLT_ADS_GAME_ID).
std::string AdvertisingGameId();

}  // namespace Engine::BuildSettings
