#pragma once
// Running a scene in a window, and drawing a scene into a PNG without one.

#include "engine/sdl/GameWindow.h"

#include <functional>
#include <string>

namespace Engine {

class Scene;

struct WindowOptions {
    /// Frames per second aimed at; 0 follows Application::TargetFrameRate() (which the game sets).
    int framesPerSecond = 0;
    /// Waits for the screen's refresh where the renderer offers it; frames are paced to the rate either way.
    bool vsync = true;
    /// Which renderer draws (engine/sdl/GameWindow.h): by default the accelerated one only when a GPU
    /// is behind it.
    RendererChoice renderer = RendererChoice::Automatic;
    /// The software renderer even where a faster one exists (the same pixels everywhere).
    bool softwareRenderer = false;
    /// 0 × 0: the 720 × 1280 design fitted to the desktop.
    PixelSize size;
    /// When set, the window's last frame is written there as a PNG when the loop ends.
    std::string screenshotPath;
    /// Where the DejaVu fonts are; empty for the standard places (engine/sdl/FontLibrary.h).
    std::string fontFolder;
    /// Ends the loop, as closing the window does, once this much game time has run; 0: run until
    /// the window is closed.
    double seconds = 0;
    /// Called at each turn of the loop before the window's events are read, with the number of frames
    /// run so far (while the game is paused the loop turns about ten times a second without frames).
    std::function<void(long framesRun)> beforeEvents;
    /// Paces the frames by a virtual clock (engine/sdl/LoopClock.h) instead of the real one, for tests:
    /// the window is opened, drawn and shown as ever, but the loop never sleeps. Each frame covers
    /// exactly one step of 1/rate seconds of game time, and frames come as fast as they are drawn.
    bool virtualClock = false;
    /// Carries out a restart asked for during a frame (Application::RequestRestart), with its save
    /// file, before the next turn's events. Without it requests wait.
    std::function<void(std::string savePath)> restart;
};

/// Opens the window and runs the scene in it until the window is closed, Ctrl+Q is pressed, Ctrl+C or
/// SIGTERM arrives, the platform ends the application, or `seconds` have run.
///
/// Each turn: the window's events (mouse and touch to the input model, minimize and restore),
/// then one frame (scene.RunFrame with the frame's real duration, which the scene bounds; its input step
/// delivers touches to the user interface and its drawing step draws the frame), then the frame is
/// shown and the loop waits for the next one. Minimizing or hiding the window (on phones: going to
/// the background) sends the application pause notification and stops the frames; restoring it sends
/// the resume. Every way of ending sends the pause notification first, unless the game is paused
/// already, so the game saves before the program ends. The scene's frame hooks are replaced while
/// the window runs and cleared when it ends. Sound plays on the sound device when there is one.
///
/// In the web build the browser's animation frame runs the turns: the call sets that up and never
/// returns (the page owns the loop from then on; the scene must not be on the caller's stack), and
/// the page's visibility sends the pause and resume.
///
/// Returns 0, or 1 when no window can be opened (no display): the reason is logged.
int RunWindow(Scene& scene, const WindowOptions& options);

/// Draws the scene as it stands, with the software renderer into memory, `width` × `height` pixels,
/// and writes it to `pngPath`. Needs no display (no video driver at all). The screen size is
/// width × height while it draws and is put back afterwards. Returns false, with the reason
/// logged, when the file cannot be written.
bool WriteScreenshot(Scene& scene, const std::string& pngPath, int width, int height);

}  // namespace Engine
