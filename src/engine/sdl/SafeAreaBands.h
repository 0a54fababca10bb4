#pragma once
// What a phone puts over the unsafe bands of its screen (engine/ui/SafeArea.h), drawn over
// everything so that a window or a screenshot with a simulated safe area shows the phone's shape: the
// notch's black band along the top and the home bar's line in the bottom band.

#include "engine/sdl/TriangleBatch.h"

namespace Engine {

/// Adds the bands of the insets in force to the batch; nothing when there are none.
void DrawSafeAreaBands(TriangleBatch& batch);

}  // namespace Engine
