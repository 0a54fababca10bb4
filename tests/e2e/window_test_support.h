#pragma once
// Helpers for tests of the real window loop: SDL's offscreen video driver unless the environment
// chose another (xvfb-run with SDL_VIDEODRIVER=x11), events pushed into SDL's queue the way the
// window system delivers them, a script of steps run one per turn of the loop, and PNG pixels.

#include "engine/sdl/WindowRunner.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace WindowTest {

/// No display needed: the offscreen driver, and the dummy sound driver, unless set from outside.
/// No session bus either: with a display at hand SDL would start one for its input-method support,
/// and libdbus keeps that memory until the process ends (the leak checker would report it).
inline void ChooseDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

/// The id of the game's window (the only one), 0 when none is open.
inline Uint32 GameWindowId() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_GetWindowFromID(id)) return id;
    return 0;
}

inline void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = GameWindowId();
    event.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&event);
}

inline void PushEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

/// A left-button press or release at a point of the window.
inline void PushMouseButton(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = GameWindowId();
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

/// Steps run one per turn of the window loop, then the window is closed.
class Script {
public:
    Script& Then(std::function<void()> step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    Script& Wait(int turns) {
        for (int i = 0; i < turns; ++i) steps_.push_back({});
        return *this;
    }
    /// For WindowOptions::beforeEvents. Past the last step it closes the window, once.
    std::function<void(long)> Runner() {
        return [this](long) {
            if (turn_ < steps_.size()) {
                if (steps_[turn_]) steps_[turn_]();
            } else if (turn_ == steps_.size()) {
                PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
            }
            ++turn_;
        };
    }

private:
    std::vector<std::function<void()>> steps_;
    std::size_t turn_ = 0;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline ::testing::AssertionResult Looks(Rgb got, Rgb want, int tolerance = 4) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << "), expected ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

/// A PNG's pixels.
class Png {
public:
    explicit Png(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint32 pixel = 0;
        std::memcpy(&pixel, row + 4 * x, 4);
        return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                static_cast<int>(pixel & 0xff)};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace WindowTest
