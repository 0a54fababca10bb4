#pragma once
// The engine's side of touch input: the window and the input script feed finger events between
// frames; step 1 of each frame turns them into that frame's touches (platform/Input.h).
//
// A finger that goes down and comes up between two frames is still seen: Began in one frame, Ended
// in the next. Positions are screen pixels.

#include "platform/Input.h"
#include "platform/Math.h"

#include <utility>
#include <vector>

namespace Engine {

class InputState {
public:
    static InputState& Instance();

    /// A finger went down. An id that is down already is taken as a move.
    void Press(int fingerId, Vector2 position);
    /// A finger that is down moved; ignored for an id that is not down.
    void Move(int fingerId, Vector2 position);
    /// A finger was lifted; ignored for an id that is not down.
    void Release(int fingerId, Vector2 position);
    /// The system took a finger away (its touch ends as Cancelled).
    void Cancel(int fingerId);
    /// The back key (Escape, a phone's back button) was pressed; the next input step clicks the
    /// closing button of the topmost panel (platform/ui/BackButton.h).
    void PressBack() { ++backPresses_; }
    /// The back presses since the last call.
    int TakeBackPresses() { return std::exchange(backPresses_, 0); }
    /// The mouse moved with no button held. Finger events move the pointer too.
    void MovePointer(Vector2 position);

    /// Frame step 1: this frame's touches from the events fed since the last frame.
    void BeginFrame();
    /// This frame's touches as the user interface sees them.
    const std::vector<Touch>& Touches() const { return touches_; }
    /// This frame's touches as the game sees them (platform/Input.h): none once HoldFromGame was called.
    const std::vector<Touch>& GameTouches() const;
    /// For the rest of this frame the game sees no touches (something covers the screen).
    void HoldFromGame() { heldFromGame_ = true; }
    Vector2 PointerPosition() const { return pointer_; }

    /// Forgets every finger and touch.
    void Reset();

private:
    enum class End { None, Lifted, Cancelled };
    struct Finger {
        int id = 0;
        Vector2 position;
        Vector2 lastFramePosition;
        bool seen = false;  // its Began frame has been
        End end = End::None;
        bool endSeen = false;  // its Ended or Cancelled frame has been
    };
    Finger* Down(int fingerId);

    std::vector<Finger> fingers_;  // in the order they went down
    std::vector<Touch> touches_;
    bool heldFromGame_ = false;
    int backPresses_ = 0;
    Vector2 pointer_;
};

}  // namespace Engine
