#pragma once
// Settings chosen when the game is built (CMake cache variables), not by content or by the player.

#include <string>

namespace Engine::BuildSettings {

/// The social-media addresses the settings panel's buttons open: Instagram (TARNBOLT_SOCIAL_LINK),
/// VK (TARNBOLT_VK_LINK) and YouTube (TARNBOLT_YOUTUBE_LINK). Whatever they hold,
/// Application::OpenURL opens only http and https addresses; an empty one hides its button.
std::string SocialLink();
std::string VKLink();
std::string YouTubeLink();

/// The game's identifier with the advertising service, passed to its initialisation
/// (TARNBOLT_ADS_GAME_ID).
std::string AdvertisingGameId();

}  // namespace Engine::BuildSettings
