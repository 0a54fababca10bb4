/*
 * Holds one frame rate for the whole process; zero or negative requests keep the previous value.
 */
#include "platform/Application.h"

namespace Engine {
namespace {
int targetFrameRate = 60;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond > 0) targetFrameRate = framesPerSecond;
}
int Application::TargetFrameRate() { return targetFrameRate; }

}  // namespace Engine
