#pragma once
// The social-media addresses the settings panel's buttons open, chosen when the game is built (CMake
// cache variables TARNBOLT_SOCIAL_LINK for Instagram, TARNBOLT_VK_LINK, TARNBOLT_YOUTUBE_LINK).
// Whatever they hold, Application::OpenURL opens only http and https addresses; an empty one hides
// its button.

#include <string>

namespace Tarnbolt::SocialLinks {

std::string Instagram();
std::string VK();
std::string YouTube();

}  // namespace Tarnbolt::SocialLinks
