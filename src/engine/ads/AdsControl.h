#pragma once
// The program's control of the simulated advertising network, for settings that come from the
// command line rather than from content.

namespace Engine::Ads {

/// Whether the platform supports advertisements (the program's --ads on|off; on by default). When
/// off, the network reports itself unsupported whatever its content says.
void SetSupported(bool supported);
bool Supported();

/// Unattended runs (headless, no player to press a close button): an advertisement whose result
/// has not been scripted ends as finished once its countdown has run out. Off by default.
void SetUnattended(bool unattended);
bool Unattended();

}  // namespace Engine::Ads
