#pragma once
// Mouse and touch events of the window become fingers of the input model (engine/input/InputState.h).
//
// The left mouse button is one finger. The mouse wheel is a pinch: two made-up fingers go down
// around the pointer, move apart (wheel up, zoom in) or together (wheel down) by kPinchPixelsPerNotch
// per notch, and come up once the wheel rests for a frame. Touch screens give their own fingers, and
// two of them pinch. Mouse events that SDL makes up from touches are ignored (the touches count).

#include "engine/input/InputState.h"
#include "engine/sdl/GameWindow.h"

#include <SDL2/SDL.h>

#include <map>

namespace Engine {

class InputFeeder {
public:
    /// The change in distance between the two fingers of a wheel pinch for one notch. The camera
    /// moves one unit per 100 pixels of pinch.
    static constexpr float kPinchPixelsPerNotch = 200;
    /// The distance between the fingers when a wheel pinch begins.
    static constexpr float kPinchStartDistance = 500;

    explicit InputFeeder(InputState& input) : input_(input) {}

    /// How window points (mouse events) map to drawn pixels, and the drawn size (touch events come
    /// as fractions of the window).
    void SetScale(float pixelsPerPointX, float pixelsPerPointY, PixelSize drawable);

    /// Feeds one event; false when it is not about the mouse, touches or keys. Escape and a phone's
    /// back key are the back press (InputState::PressBack).
    bool Feed(const SDL_Event& event);
    /// Once per frame, after the events and before the frame runs: moves the wheel pinch on.
    void BeforeFrame();
    /// The window lost the mouse and the touches (minimized): every finger down is cancelled.
    void CancelAll();

private:
    static constexpr int kMouseFinger = 0;
    static constexpr int kWheelFingerA = 1000001;
    static constexpr int kWheelFingerB = 1000002;
    static constexpr int kFirstTouchFinger = 1;

    Vector2 FromPoints(int x, int y) const;
    int FingerIdOf(SDL_FingerID finger);

    InputState& input_;
    float scaleX_ = 1, scaleY_ = 1;
    PixelSize drawable_{720, 1280};
    Vector2 mouse_;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> touchFingers_;
    int nextTouchFinger_ = kFirstTouchFinger;

    enum class Pinch { Idle, Down, Moving };
    Pinch pinch_ = Pinch::Idle;
    float pendingNotches_ = 0;
    float pinchDistance_ = 0;
    Vector2 pinchCentre_;
};

}  // namespace Engine
