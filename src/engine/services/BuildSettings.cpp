/*
 * Returns the advertising game id that the build passes in as a macro.
 */
#include "platform/BuildSettings.h"

#ifndef TARNBOLT_ADS_GAME_ID
#error "TARNBOLT_ADS_GAME_ID is set by the build (src/CMakeLists.txt)"
#endif

namespace Engine::BuildSettings {

std::string AdvertisingGameId() { return TARNBOLT_ADS_GAME_ID; }

}  // namespace Engine::BuildSettings
