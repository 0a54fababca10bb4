#pragma once
// Game time of the running scene. Headless runs advance it by a fixed step per frame.

namespace Engine::Time {

/// Seconds of game time the current frame advances by.
float DeltaTime();
/// Game time in seconds since the scene started, as of the current frame.
double TimeSinceStart();
/// Number of frames begun since the scene started.
long FrameCount();

}  // namespace Engine::Time
