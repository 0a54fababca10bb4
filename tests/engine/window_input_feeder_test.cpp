// Window events as the input model's touches: the mouse is one finger, the wheel a two-finger pinch,
// and touch screens bring their own fingers.
#include "engine/input/InputState.h"
#include "engine/sdl/InputFeeder.h"
#include "engine/ui/InputStep.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Feeds hand-made SDL events to an InputFeeder and checks the touches InputState reports frame by
// frame. The small builders fill in just the event fields a test needs, and events fed between two
// NextFrame calls show up together in the next frame. A touch goes through Began, Moved and Ended
// or Cancelled, and is gone in the frame after its end. Back presses take another path: they are
// counted and read without a frame.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // SDL reports the turn both as a fraction and as a whole number; the cast cuts towards zero,
    // so 0.5 notches would leave y at 0.
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
// coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// InputState is a single instance shared by the tests, so it is reset before and after each one;
// otherwise a finger left down would appear in the next test.
struct WindowInput : ::testing::Test {
    WindowInput() { ResetInput(); }
    ~WindowInput() override { ResetInput(); }

    // One frame's touches, as frame step 1 makes them.
    const std::vector<Touch>& NextFrame() {
        // BeforeFrame has to come first: the feeder moves and lifts the wheel's fingers even in
        // frames without events, and BeginFrame then makes the frame's touches.
        feeder.BeforeFrame();
        InputState::Instance().BeginFrame();
        return InputState::Instance().Touches();
    }

    InputFeeder feeder{InputState::Instance()};
};

TEST_F(WindowInput, TheLeftButtonIsOneFingerInDrawnPixels) {
    feeder.SetScale(2, 2, {720, 1280});  // a high-density screen: two pixels per point
    feeder.Feed(MouseButton(true, 100, 50));
    // The auto variable copies the list, so these touches stay as they are when InputState moves
    // on to another frame.
    auto touches = NextFrame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].Position, (Vector2{200, 100}));

    feeder.Feed(MouseMotion(110, 50));
    touches = NextFrame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Moved);
    // Ten points to the right at a scale of 2 are 20 pixels.
    EXPECT_EQ(touches[0].DeltaPosition, (Vector2{20, 0}));

    feeder.Feed(MouseButton(true, 110, 50, SDL_BUTTON_RIGHT));  // other buttons are no fingers
    feeder.Feed(MouseButton(false, 110, 50));
    touches = NextFrame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Ended);
    EXPECT_TRUE(NextFrame().empty());

    feeder.Feed(MouseMotion(30, 40));
    NextFrame();
    EXPECT_EQ(InputState::Instance().PointerPosition(), (Vector2{60, 80})) << "moving without a button moves the pointer";
}

// The camera's pinch: the change of distance between touches 0 and 1 over the frame.
float PinchPixels(const std::vector<Touch>& touches) {
    const Touch& a = touches.at(0);
    const Touch& b = touches.at(1);
    // Taking each touch's movement off its position gives where it was a frame ago. Touches now at
    // x 10 and 30 that moved by -5 and 5 were at 15 and 25: the distance went from 10 to 20, a
    // pinch of 10.
    const float before = ((a.Position - a.DeltaPosition) - (b.Position - b.DeltaPosition)).Magnitude();
    return (a.Position - b.Position).Magnitude() - before;
}

TEST_F(WindowInput, TheWheelPinchesAroundThePointerAndLiftsWhenItRests) {
    feeder.Feed(MouseMotion(300, 500));
    feeder.Feed(Wheel(1));
    // The first frame only puts the two fingers down, with the pointer midway between them; the
    // distance changes from the next frame on.
    auto touches = NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Began);
    EXPECT_EQ(touches[1].Phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ((touches[0].Position + touches[1].Position).x / 2, 300);

    touches = NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(PinchPixels(touches), InputFeeder::kPinchPixelsPerNotch) << "up: fingers apart, zoom in";

    feeder.Feed(Wheel(-2));  // turned on while the fingers are down: the same pinch goes on
    touches = NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_FLOAT_EQ(PinchPixels(touches), -2 * InputFeeder::kPinchPixelsPerNotch);

    // A frame with no further turning lifts both fingers.
    touches = NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Ended);
    EXPECT_TRUE(NextFrame().empty());
    EXPECT_EQ(InputState::Instance().PointerPosition(), (Vector2{300, 500})) << "the pinch leaves the pointer alone";
}

TEST_F(WindowInput, TheWheelDoesNothingWhileTheButtonDrags) {
    feeder.Feed(MouseButton(true, 10, 10));
    feeder.Feed(Wheel(3));
    EXPECT_EQ(NextFrame().size(), 1u);
    // Checked for a second frame as well, so that a pinch held back by one frame would be noticed.
    EXPECT_EQ(NextFrame().size(), 1u);
}

TEST_F(WindowInput, TouchFingersAreTheirOwnAndSdlsMadeUpMouseIsIgnored) {
    feeder.SetScale(1, 1, {400, 800});
    feeder.Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    feeder.Feed(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
    // SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID. Taken as a
    // real button, this one would add a third finger.
    feeder.Feed(MouseButton(true, 100, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    auto touches = NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    // 0.25 of 400 and 0.5 of 800 give (100, 400); the scale of 1 leaves that unchanged.
    EXPECT_EQ(touches[0].Position, (Vector2{100, 400}));
    EXPECT_EQ(touches[1].Position, (Vector2{300, 400}));
    EXPECT_NE(touches[0].FingerId, touches[1].FingerId);

    feeder.Feed(Finger(SDL_FINGERMOTION, 78, 0.8f, 0.5f));
    feeder.Feed(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
    touches = NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Ended);
    EXPECT_EQ(touches[1].Phase, TouchPhase::Moved);
    // The lifted finger is gone while the other, still down, stays in the list without a new
    // event.
    EXPECT_EQ(NextFrame().size(), 1u);
}

TEST_F(WindowInput, GoingAwayCancelsEveryFingerDown) {
    feeder.Feed(MouseButton(true, 10, 10));
    feeder.Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // Lets both fingers begin in a frame of their own, so that the cancelling falls on touches
    // already reported.
    NextFrame();
    feeder.CancelAll();
    auto touches = NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Cancelled);
    EXPECT_EQ(touches[1].Phase, TouchPhase::Cancelled);
    // The finger behind this button has already been cancelled, so its release must not bring up
    // another touch.
    feeder.Feed(MouseButton(false, 10, 10));  // the button comes up after the window came back
    EXPECT_TRUE(NextFrame().empty());
}

}  // namespace

namespace {

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    // SDL sets this to a nonzero value for the key events it repeats while a key is held.
    e.key.repeat = repeat;
    return e;
}

TEST_F(WindowInput, EscapeAndAPhonesBackKeyAreBackPresses) {
    struct Case {
        const char* what;
        SDL_Event event;
        int presses;
    };
    const Case cases[] = {
        {"Escape", Key(SDLK_ESCAPE), 1},
        {"the back key", Key(SDLK_AC_BACK), 1},
        {"Escape held down repeats nothing", Key(SDLK_ESCAPE, KMOD_NONE, 1), 0},
        {"another key", Key(SDLK_a), 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(feeder.Feed(c.event)) << c.what;
        // Taking the presses also clears them, so the cases do not add up: the third expects 0
        // although two presses came before it.
        EXPECT_EQ(InputState::Instance().TakeBackPresses(), c.presses) << c.what;
    }
}

}  // namespace
