#include "platform/BuildSettings.h"

#ifndef TARNBOLT_SOCIAL_LINK
#error "TARNBOLT_SOCIAL_LINK is set by the build (src/CMakeLists.txt)"
#endif

namespace Engine::BuildSettings {

std::string SocialLink() { return TARNBOLT_SOCIAL_LINK; }

}  // namespace Engine::BuildSettings
