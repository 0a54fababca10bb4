/*
 * Answers the platform's time queries from the current scene, and gives zero while no scene is
 * current.
 */
#include "platform/Time.h"

#include "engine/core/Scene.h"

namespace Engine {

float Time::DeltaTime() { return Scene::Current() ? Scene::Current()->DeltaTime() : 0.0f; }
double Time::TimeSinceStart() { return Scene::Current() ? Scene::Current()->Time() : 0.0; }
long Time::FrameCount() { return Scene::Current() ? Scene::Current()->FrameCount() : 0; }

}  // namespace Engine
