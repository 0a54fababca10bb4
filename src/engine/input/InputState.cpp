/*
 * Keeps one record per finger, which the event calls edit between frames and BeginFrame turns into
 * the frame's list of touches. Press, Move, Release and Cancel change records and the pointer but
 * not that list, so several moves between two frames come out as one touch whose delta is their
 * sum. The static Input functions read the list through GameTouches and so see nothing while the
 * frame is held from the game.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

InputState& InputState::Instance() {
    static InputState state;
    return state;
}

// Skips fingers that have ended, so an id lifted and pressed again between two frames gets a
// second record. The next frame then has two touches with that id: Ended for the old press, Began
// for the new one.
InputState::Finger* InputState::Down(int fingerId) {
    for (auto it = fingers_.rbegin(); it != fingers_.rend(); ++it)
        if (it->id == fingerId && it->end == End::None) return &*it;
    return nullptr;
}

void InputState::Press(int fingerId, Vector2 position) {
    pointer_ = position;
    if (Finger* finger = Down(fingerId)) {
        finger->position = position;
        return;
    }
    Finger finger;
    finger.id = fingerId;
    finger.position = position;
    finger.lastFramePosition = position;
    fingers_.push_back(finger);
}

void InputState::Move(int fingerId, Vector2 position) {
    Finger* finger = Down(fingerId);
    if (!finger) return;
    pointer_ = position;
    finger->position = position;
}

void InputState::Release(int fingerId, Vector2 position) {
    Finger* finger = Down(fingerId);
    if (!finger) return;
    pointer_ = position;
    finger->position = position;
    finger->end = End::Lifted;
}

void InputState::Cancel(int fingerId) {
    if (Finger* finger = Down(fingerId)) finger->end = End::Cancelled;
}

void InputState::MovePointer(Vector2 position) { pointer_ = position; }

void InputState::BeginFrame() {
    // Must come before the loop: a finger whose end was reported last frame would otherwise report
    // it again.
    std::erase_if(fingers_, [](const Finger& f) { return f.endSeen; });
    touches_.clear();
    heldFromGame_ = false;
    for (Finger& finger : fingers_) {
        Touch touch;
        touch.FingerId = finger.id;
        touch.Position = finger.position;
        if (!finger.seen) {
            // Lifted before its first frame: it ends in the next one.
            finger.seen = true;
            touch.Phase = TouchPhase::Began;
        } else {
            touch.DeltaPosition = finger.position - finger.lastFramePosition;
            if (finger.end != End::None) {
                finger.endSeen = true;
                touch.Phase = finger.end == End::Lifted ? TouchPhase::Ended : TouchPhase::Cancelled;
            } else {
                // Compares frame to frame only: a finger that went from x 10 to 14 and back to 10
                // in between is Stationary.
                touch.Phase = touch.DeltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        finger.lastFramePosition = finger.position;
        touches_.push_back(touch);
    }
}

void InputState::Reset() {
    fingers_.clear();
    touches_.clear();
    heldFromGame_ = false;
    backPresses_ = 0;
    pointer_ = {};
}

const std::vector<Touch>& InputState::GameTouches() const {
    static const std::vector<Touch> none;
    return heldFromGame_ ? none : touches_;
}

int Input::TouchCount() { return static_cast<int>(InputState::Instance().GameTouches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = InputState::Instance().GameTouches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("touch " + std::to_string(index) + " asked for, " + std::to_string(touches.size()) +
                                " touches this frame");
    return touches[static_cast<std::size_t>(index)];
}

Vector2 Input::PointerPosition() { return InputState::Instance().PointerPosition(); }

}  // namespace Engine
