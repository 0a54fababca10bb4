#include "platform/Screen.h"
#include "engine/ui/ScreenControl.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Engine {
namespace {
// Until a window or a headless run sets it, the screen is the canvas design resolution.
int screenWidth = static_cast<int>(DesignResolution.x);
int screenHeight = static_cast<int>(DesignResolution.y);
}  // namespace

void SetScreenSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }

}  // namespace Engine
