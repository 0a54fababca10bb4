/*
 * Each function builds a new string from its build macro, and leaving any of the three macros
 * undefined stops compilation at the checks below.
 */
#include "presentation/SocialLinks.h"

#ifndef TARNBOLT_SOCIAL_LINK
#error "TARNBOLT_SOCIAL_LINK is set by the build (src/CMakeLists.txt)"
#endif
#if !defined(TARNBOLT_VK_LINK) || !defined(TARNBOLT_YOUTUBE_LINK)
#error "TARNBOLT_VK_LINK and TARNBOLT_YOUTUBE_LINK are set by the build (src/CMakeLists.txt)"
#endif

namespace Tarnbolt::SocialLinks {

std::string Instagram() { return TARNBOLT_SOCIAL_LINK; }
std::string VK() { return TARNBOLT_VK_LINK; }
std::string YouTube() { return TARNBOLT_YOUTUBE_LINK; }

}  // namespace Tarnbolt::SocialLinks
