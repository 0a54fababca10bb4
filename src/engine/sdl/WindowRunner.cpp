#include "engine/sdl/WindowRunner.h"

#include "engine/core/LibraryMessages.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/runner/QuitSignals.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameDrawer.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/InputFeeder.h"
#include "engine/sdl/LoopClock.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/SoundDevice.h"
#include "engine/services/RestartRequest.h"
#include "engine/ui/InputStep.h"
#include "engine/ui/ScreenControl.h"
#include "platform/Application.h"
#include "platform/Log.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <memory>
#include <optional>
#include <string>

namespace Engine {
namespace {

#ifdef __EMSCRIPTEN__
// The browser holds a hidden page's window events (and its animation frames) until the page is shown
// again: the page's visibilitychange and pagehide notices pause and resume instead.
constexpr bool kPageNotices = true;
#else
constexpr bool kPageNotices = false;
#endif

// The application's life as the window sees it: the pause notification goes out once when the game
// goes away (minimized, hidden, sent to the background, ended) and the resume once when it comes back.
class ApplicationLife {
public:
    explicit ApplicationLife(Scene& scene) : scene_(scene) {}

    void GoAway() {
        if (paused_) return;
        paused_ = true;
        scene_.SendApplicationPause(true);
    }
    void ComeBack() {
        if (!paused_) return;
        paused_ = false;
        scene_.SendApplicationPause(false);
    }
    bool Paused() const { return paused_; }

private:
    Scene& scene_;
    bool paused_ = false;
};

class WindowLoop {
public:
    WindowLoop(Scene& scene, const WindowOptions& options, GameWindow& window, FontLibrary& fonts)
        : scene_(scene),
          options_(options),
          window_(window),
          drawer_(window.Renderer(), fonts),
          feeder_(InputState::Instance()),
          clock_(options.virtualClock),
          pacer_(Rate()),
          life_(scene) {}

    void Start() {
        scene_.SetHooks({[this] { RunInputStep(scene_); }, [this] { drawer_.Draw(scene_); }});
    }

    /// One turn of the loop, the same on every platform: the window's events, then one frame unless
    /// the game is paused, shown at once. Returns false once the loop is to end (then Finish).
    bool Turn() {
        if (options_.restart) {
            if (std::optional<std::string> savePath = TakeRestartRequest()) Restart(std::move(*savePath));
        }
        if (options_.beforeEvents) options_.beforeEvents(frames_);
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
        if (signals_.Raised()) quit_ = true;
        if (options_.seconds > 0 && frames_ > 0 && scene_.Time() >= options_.seconds) quit_ = true;
        if (quit_) return false;
        if (life_.Paused()) return true;
        FollowWindowSize();
        feeder_.BeforeFrame();
        pacer_.SetRate(Rate());
        scene_.RunFrame(pacer_.BeginFrame(clock_.Now()));
        ++frames_;
        SDL_RenderPresent(window_.Renderer());
        return true;
    }

    /// The desktop's loop: turns, waiting between them until the next frame is due.
    void Run() {
        Start();
        while (Turn()) {
            if (life_.Paused()) {
                clock_.WaitForEvent(0.1);
                continue;
            }
            clock_.Sleep(pacer_.WaitBeforeNextFrame(clock_.Now()));
        }
        Finish();
    }

    /// Whether the next frame is more than half a step away: the browser's animation frames may come
    /// faster than the game's rate (a 120 Hz screen), and such a turn is left out.
    bool EarlyForNextFrame() const {
        return !life_.Paused() && pacer_.WaitBeforeNextFrame(clock_.Now()) > 0.5 / pacer_.Rate();
    }

    void Finish() {
        // Leaving by any way is the last chance to save.
        life_.GoAway();
        if (!options_.screenshotPath.empty()) WriteLastFrame();
        scene_.SetHooks({});
        ResetInput();
    }

    /// The game goes away (minimized, hidden, the page left) or comes back. In the browser the
    /// page's own notices call them between animation frames.
    void Pause() {
        feeder_.CancelAll();
        life_.GoAway();
    }
    void Resume() {
        if (!life_.Paused()) return;
        life_.ComeBack();
        pacer_.Restart();  // the time away is not one long frame
    }

private:
    /// Fingers down on the old game are let go; the new game's first frame is not one long frame.
    void Restart(std::string savePath) {
        feeder_.CancelAll();
        options_.restart(std::move(savePath));
        pacer_.Restart();
    }

    int Rate() const {
        return options_.framesPerSecond > 0 ? options_.framesPerSecond : Application::TargetFrameRate();
    }

    void FollowWindowSize() {
        const PixelSize size = window_.DrawableSize();
        SetScreenSize(size.width, size.height);
        const Vector2 scale = window_.PixelsPerPoint();
        feeder_.SetScale(scale.x, scale.y, size);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; return;
        case SDL_KEYDOWN:
            // Ctrl+Q saves and quits as closing the window does.
            if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL)) {
                quit_ = true;
                return;
            }
            feeder_.Feed(event);
            return;
        case SDL_APP_WILLENTERBACKGROUND: Pause(); return;
        case SDL_APP_DIDENTERFOREGROUND: life_.ComeBack(); return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: drawer_.Texts().Clear(); return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != window_.Id()) return;
            switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: Pause(); return;
            case SDL_WINDOWEVENT_HIDDEN:
                if (!kPageNotices) Pause();
                return;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: Resume(); return;
            case SDL_WINDOWEVENT_SHOWN:
                if (!kPageNotices) Resume();
                return;
            case SDL_WINDOWEVENT_CLOSE: quit_ = true; return;
            default: return;
            }
        default: feeder_.Feed(event); return;
        }
    }

    // The scene as the last frame left it, drawn once more into the window (without showing it) and
    // read back. A minimized window may have nothing to draw into: then the same drawing offscreen.
    void WriteLastFrame() {
        std::string error;
        bool written = false;
        if (!(SDL_GetWindowFlags(window_.Window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) {
            FollowWindowSize();
            drawer_.Draw(scene_);
            written = WriteRendererPng(window_.Renderer(), options_.screenshotPath, error);
        }
        if (!written) {
            const PixelSize size = window_.DrawableSize();
            written = WriteScreenshot(scene_, options_.screenshotPath, size.width, size.height);
        }
        if (written) Log::Info("Screenshot written to " + options_.screenshotPath);
    }

    Scene& scene_;
    const WindowOptions options_;  // a copy: in the browser the loop outlives the caller's
    GameWindow& window_;
    FrameDrawer drawer_;
    InputFeeder feeder_;
    QuitSignals signals_;
    LoopClock clock_;
    FramePacer pacer_;
    ApplicationLife life_;
    long frames_ = 0;
    bool quit_ = false;
};

#ifdef __EMSCRIPTEN__
WindowLoop* browserLoop = nullptr;

// The browser's animation frame runs one turn. The call never returns: the browser owns the loop from
// here, and this stack (the scene, the window, the loop) stays as it is for as long as the page lives.
void RunFromBrowser(WindowLoop& loop) {
    browserLoop = &loop;
    loop.Start();
    emscripten_set_main_loop_arg(
        [](void* data) {
            auto& turning = *static_cast<WindowLoop*>(data);
            if (turning.EarlyForNextFrame()) return;
            if (!turning.Turn()) {
                emscripten_cancel_main_loop();
                turning.Finish();
                browserLoop = nullptr;
            }
        },
        &loop, 0, true);
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// Called by the page (web/index.html) on visibilitychange and pagehide, between animation frames.
extern "C" EMSCRIPTEN_KEEPALIVE void TarnboltPageHidden() {
    if (browserLoop) browserLoop->Pause();
}
extern "C" EMSCRIPTEN_KEEPALIVE void TarnboltPageShown() {
    if (browserLoop) browserLoop->Resume();
}
// The page asks for the game to start again, from the save file at savePath in the page's file
// system or afresh when it is empty (Application::RequestRestart); the next turn carries it out.
extern "C" EMSCRIPTEN_KEEPALIVE void TarnboltRestart(const char* savePath) {
    Application::RequestRestart(savePath ? savePath : "");
}
// The phone's back gesture or button, as the page sees it (its history going back).
extern "C" EMSCRIPTEN_KEEPALIVE void TarnboltBack() { InputState::Instance().PressBack(); }
#endif

int RunWindow(Scene& scene, const WindowOptions& options) {
    auto video = std::make_unique<SdlVideo>(true);
    if (!video->Ok()) {
        Log::Warning("The window cannot open: " + video->Error());
        return 1;
    }
    // Touches are counted as touches; SDL would otherwise also make mouse clicks of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    WindowSettings settings;
    settings.size = options.size;
    settings.vsync = options.vsync;
    settings.renderer = options.renderer;
    settings.softwareRenderer = options.softwareRenderer;
    std::string error;
    std::unique_ptr<GameWindow> window;
    {
        // The graphics drivers that a renderer loads print what they could not use (Mesa, EGL).
        LibraryMessages messages("opening the window");
        window = GameWindow::Open(settings, error);
    }
    if (!window) {
        Log::Warning("The window cannot open: " + error);
        return 1;
    }
    // Opening the window may itself report it hidden and shown; that is not the player leaving.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    OpenSoundDevice();
    const PixelSize size = window->DrawableSize();
    Log::Info("Window " + std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
              window->RendererName() + " renderer, vsync " + (window->Vsync() ? "on" : "off"));
    auto fonts = std::make_unique<FontLibrary>(options.fontFolder);
    auto loop = std::make_unique<WindowLoop>(scene, options, *window, *fonts);
#ifdef __EMSCRIPTEN__
    // The browser runs the turns after this call has unwound its stack: the loop and what it uses are
    // never destroyed, for the page's life.
    static_cast<void>(video.release());
    static_cast<void>(window.release());
    static_cast<void>(fonts.release());
    RunFromBrowser(*loop.release());
#else
    loop->Run();
    loop.reset();
    fonts.reset();
#endif
    CloseSoundDevice();
    return 0;
}

}  // namespace Engine
