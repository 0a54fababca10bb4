#pragma once
// The engine's side of the screen size: the window sets it when it opens or is resized.

namespace Engine {

/// Sizes below 1 pixel are taken as 1.
void SetScreenSize(int width, int height);

}  // namespace Engine
