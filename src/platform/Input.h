#pragma once
// Touch and pointer input as the game reads it in its frame callbacks.
//
// The touches are those of the current frame: read in step 1 of the frame, they stay the same for
// the rest of it. Positions are screen points in pixels (platform/Screen.h: origin top-left, y down).
// A mouse counts as one finger while its left button is held.

#include "platform/Math.h"

namespace Engine {

enum class TouchPhase {
    Began,       // the finger went down since the last frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted since the last frame (its last frame in the list)
    Cancelled,   // the system took it away (its last frame in the list)
};

struct Touch {
    int FingerId = 0;
    Vector2 Position;       // pixels
    Vector2 DeltaPosition;  // pixels moved since the last frame; zero in the frame it began
    TouchPhase Phase = TouchPhase::Began;
};

namespace Input {

int TouchCount();
/// Touch `index` of this frame, 0 ≤ index < TouchCount(), in the order the fingers went down: when
/// touch 0 ends, the next finger becomes touch 0 from the following frame. Throws std::out_of_range
/// for any other index.
Touch GetTouch(int index);
/// Where the pointer is: the mouse, or on a touch screen the finger that moved last.
Vector2 PointerPosition();

}  // namespace Input
}  // namespace Engine
