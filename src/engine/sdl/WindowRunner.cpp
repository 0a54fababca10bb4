#include "engine/sdl/WindowRunner.h"

#include "engine/core/LibraryMessages.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameDrawer.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/InputFeeder.h"
#include "engine/sdl/PngWriter.h"
#include "engine/runner/QuitSignals.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/SoundDevice.h"
#include "engine/ui/InputStep.h"
#include "engine/ui/ScreenControl.h"
#include "platform/Application.h"
#include "platform/Log.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace Engine {
namespace {

double SecondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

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
          pacer_(Rate()),
          life_(scene) {}

    void Run() {
        scene_.SetHooks({[this] { RunInputStep(scene_); }, [this] { drawer_.Draw(scene_); }});
        long frames = 0;
        while (true) {
            if (options_.beforeEvents) options_.beforeEvents(frames);
            SDL_Event event;
            while (SDL_PollEvent(&event)) Handle(event);
            if (signals_.Raised()) quit_ = true;
            if (options_.seconds > 0 && frames > 0 && scene_.Time() >= options_.seconds) quit_ = true;
            if (quit_) break;
            if (life_.Paused()) {
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
            FollowWindowSize();
            feeder_.BeforeFrame();
            pacer_.SetRate(Rate());
            scene_.RunFrame(pacer_.BeginFrame(SecondsNow()));
            ++frames;
            SDL_RenderPresent(window_.Renderer());
            // To the microsecond: SDL_Delay's whole milliseconds make frames come unevenly.
            const double wait = pacer_.WaitBeforeNextFrame(SecondsNow());
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        // Leaving by any way is the last chance to save.
        life_.GoAway();
        if (!options_.screenshotPath.empty()) WriteLastFrame();
        scene_.SetHooks({});
        ResetInput();
    }

private:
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
        case SDL_APP_WILLENTERBACKGROUND: GoAway(); return;
        case SDL_APP_DIDENTERFOREGROUND: life_.ComeBack(); return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: drawer_.Texts().Clear(); return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != window_.Id()) return;
            switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: GoAway(); return;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (life_.Paused()) {
                    life_.ComeBack();
                    pacer_.Restart();  // the time away is not one long frame
                }
                return;
            case SDL_WINDOWEVENT_CLOSE: quit_ = true; return;
            default: return;
            }
        default: feeder_.Feed(event); return;
        }
    }

    void GoAway() {
        feeder_.CancelAll();
        life_.GoAway();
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
    const WindowOptions& options_;
    GameWindow& window_;
    FrameDrawer drawer_;
    InputFeeder feeder_;
    QuitSignals signals_;
    FramePacer pacer_;
    ApplicationLife life_;
    bool quit_ = false;
};

}  // namespace

int RunWindow(Scene& scene, const WindowOptions& options) {
    SdlVideo video(true);
    if (!video.Ok()) {
        Log::Warning("The window cannot open: " + video.Error());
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
    {
        FontLibrary fonts(options.fontFolder);
        WindowLoop loop(scene, options, *window, fonts);
        loop.Run();
    }
    CloseSoundDevice();
    return 0;
}

}  // namespace Engine
