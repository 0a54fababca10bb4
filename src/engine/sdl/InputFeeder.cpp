/*
 * Translates SDL events into presses, moves and releases of numbered fingers, with positions in
 * drawn pixels. Feed passes mouse, touch and back key events on at once, but only adds up wheel
 * notches. BeforeFrame spends those notches, taking the made-up pinch one stage further per call.
 * SetScale has to be called whenever the window's size or density changes, or positions come out
 * wrong.
 */
#include "engine/sdl/InputFeeder.h"

namespace Engine {

void InputFeeder::SetScale(float pixelsPerPointX, float pixelsPerPointY, PixelSize drawable) {
    scaleX_ = pixelsPerPointX;
    scaleY_ = pixelsPerPointY;
    drawable_ = drawable;
}

Vector2 InputFeeder::FromPoints(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_};
}

// Gives a touch a small number on first sight and the same one until its release erases the entry.
// Motion for an unknown finger also gets a number.
int InputFeeder::FingerIdOf(SDL_FingerID finger) {
    auto it = touchFingers_.find(finger);
    if (it != touchFingers_.end()) return it->second;
    const int id = nextTouchFinger_++;
    // Touch numbers run from 1 to 1000000 and then start over, which keeps them apart from the
    // mouse's 0 and the two wheel fingers.
    if (nextTouchFinger_ >= kWheelFingerA) nextTouchFinger_ = kFirstTouchFinger;
    touchFingers_[finger] = id;
    return id;
}

bool InputFeeder::Feed(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return true;
        mouse_ = FromPoints(event.button.x, event.button.y);
        if (event.button.button != SDL_BUTTON_LEFT) return true;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            input_.Press(kMouseFinger, mouse_);
        } else if (mouseDown_) {
            // Reached only when the press was passed on: a button let go after CancelAll causes no
            // second end of the same finger.
            mouseDown_ = false;
            input_.Release(kMouseFinger, mouse_);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        mouse_ = FromPoints(event.motion.x, event.motion.y);
        if (mouseDown_) {
            input_.Move(kMouseFinger, mouse_);
        } else {
            input_.MovePointer(mouse_);
        }
        return true;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
        float notches = event.wheel.preciseY;
        // A flipped wheel reports the opposite sign; turning it back keeps wheel up as zoom in.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // A wheel turned while the button is held would make a third finger: the drag goes on alone.
        if (!mouseDown_) pendingNotches_ += notches;
        return true;
    }
    case SDL_KEYDOWN:
        // Holding the key down counts as one back press.
        if (event.key.repeat) return true;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input_.PressBack();
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch positions are fractions from 0 to 1: 0.5 on a drawable 720 wide is pixel 360.
        const Vector2 position{event.tfinger.x * static_cast<float>(drawable_.width),
                               event.tfinger.y * static_cast<float>(drawable_.height)};
        const int id = FingerIdOf(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            input_.Press(id, position);
        } else if (event.type == SDL_FINGERMOTION) {
            input_.Move(id, position);
        } else {
            input_.Release(id, position);
            touchFingers_.erase(event.tfinger.fingerId);
        }
        return true;
    }
    default:
        return false;
    }
}

void InputFeeder::BeforeFrame() {
    const auto placeFingers = [this](bool press) {
        const Vector2 a{pinchCentre_.x - pinchDistance_ / 2, pinchCentre_.y};
        const Vector2 b{pinchCentre_.x + pinchDistance_ / 2, pinchCentre_.y};
        if (press) {
            input_.Press(kWheelFingerA, a);
            input_.Press(kWheelFingerB, b);
        } else {
            input_.Move(kWheelFingerA, a);
            input_.Move(kWheelFingerB, b);
        }
        input_.MovePointer(mouse_);  // the made-up fingers do not move the pointer
    };
    switch (pinch_) {
    case Pinch::Idle:
        if (pendingNotches_ == 0) return;
        // The centre is fixed for the whole pinch, even if the mouse moves on meanwhile. Around x
        // = 360 the fingers start at 110 and 610.
        pinchCentre_ = mouse_;
        pinchDistance_ = kPinchStartDistance;
        placeFingers(true);
        pinch_ = Pinch::Down;
        return;  // the notches move the fingers from the next frame on: they must be seen down first
    case Pinch::Down:
    case Pinch::Moving:
        // Only a moving pinch can end here. One that is just down makes its move first, even if
        // opposite notches have cancelled out to zero since.
        if (pendingNotches_ == 0 && pinch_ == Pinch::Moving) {
            input_.Release(kWheelFingerA, {pinchCentre_.x - pinchDistance_ / 2, pinchCentre_.y});
            input_.Release(kWheelFingerB, {pinchCentre_.x + pinchDistance_ / 2, pinchCentre_.y});
            input_.MovePointer(mouse_);
            pinch_ = Pinch::Idle;
            return;
        }
        // Closing fingers may not pass through each other: the distance stays at 1 pixel or more,
        // and the rest of a long turn down is dropped.
        pinchDistance_ += pendingNotches_ * kPinchPixelsPerNotch;
        // From 500, two notches up give 900; three down would give -100 and stop at 1.
        if (pinchDistance_ < 1) pinchDistance_ = 1;
        pendingNotches_ = 0;
        placeFingers(false);
        pinch_ = Pinch::Moving;
        return;
    }
}

// Pending notches are dropped too, otherwise the next BeforeFrame would begin a new pinch. The
// pointer position is kept.
void InputFeeder::CancelAll() {
    if (mouseDown_) input_.Cancel(kMouseFinger);
    mouseDown_ = false;
    for (auto& [finger, id] : touchFingers_) input_.Cancel(id);
    touchFingers_.clear();
    if (pinch_ != Pinch::Idle) {
        input_.Cancel(kWheelFingerA);
        input_.Cancel(kWheelFingerB);
    }
    pinch_ = Pinch::Idle;
    pendingNotches_ = 0;
}

}  // namespace Engine
