#pragma once
// The screen the game is shown on, in pixels.
//
// Screen points have their origin at the top-left corner, x to the right and y downward: the
// convention of the window, the mouse and touch screens. Headless runs have a 720 × 1280 screen.

namespace Engine::Screen {

int Width();
int Height();

}  // namespace Engine::Screen
