#pragma once
// Frame step 1, input: call RunInputStep from the scene's input hook (FrameHooks::input), after
// anything that feeds the frame's finger events (the window's event pump, the input script):
//
//     scene.SetHooks({.input = [&scene] { RunInputStep(scene); }, .draw = ...});

namespace Engine {

class Scene;

/// Makes this frame's touches from the finger events fed since the last frame (engine/input/
/// InputState.h) and delivers pointer-down, pointer-up and clicks to the user interface, then the
/// back key's presses to the closing buttons of panels.
void RunInputStep(Scene& scene);

/// Forgets every finger, touch and pressed element (between tests, or for a new scene).
void ResetInput();

}  // namespace Engine
