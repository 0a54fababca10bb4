#include "platform/Screen.h"
#include "engine/ui/ScreenControl.h"

#include <algorithm>

namespace Engine {
namespace {
int screenWidth = 720;
int screenHeight = 1280;
}  // namespace

void SetScreenSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }

}  // namespace Engine
