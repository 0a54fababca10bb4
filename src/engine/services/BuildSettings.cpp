/*
 * Hands out four strings fixed at compile time: each function returns a macro supplied by the
 * build, and a missing macro stops compilation with a message naming where it is set.
 */
#include "platform/BuildSettings.h"

#ifndef TARNBOLT_SOCIAL_LINK
#error "TARNBOLT_SOCIAL_LINK is set by the build (src/CMakeLists.txt)"
#endif
#if !defined(TARNBOLT_VK_LINK) || !defined(TARNBOLT_YOUTUBE_LINK)
#error "TARNBOLT_VK_LINK and TARNBOLT_YOUTUBE_LINK are set by the build (src/CMakeLists.txt)"
#endif
#ifndef TARNBOLT_ADS_GAME_ID
#error "TARNBOLT_ADS_GAME_ID is set by the build (src/CMakeLists.txt)"
#endif

namespace Engine::BuildSettings {

std::string SocialLink() { return TARNBOLT_SOCIAL_LINK; }
std::string VKLink() { return TARNBOLT_VK_LINK; }
std::string YouTubeLink() { return TARNBOLT_YOUTUBE_LINK; }

std::string AdvertisingGameId() { return TARNBOLT_ADS_GAME_ID; }

}  // namespace Engine::BuildSettings
