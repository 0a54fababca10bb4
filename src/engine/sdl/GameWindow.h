#pragma once
// The game's window and its renderer: portrait, the 720 × 1280 design scaled to fit the desktop,
// resizable.

#include "platform/Math.h"

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// The window size for a desktop area: the design resolution, scaled down (never up) so that it fits
/// inside the area with a margin for the window's frame, keeping its aspect.
PixelSize FitDesignToDesktop(PixelSize usable);

/// Which renderer draws the window.
enum class RendererChoice {
    /// The accelerated renderer when a GPU is behind it; the lean software renderer when its OpenGL
    /// comes from a software rasteriser (Mesa's llvmpipe under Xvfb or on a machine without a GPU),
    /// which costs several times the CPU and memory of plain software drawing.
    Automatic,
    /// The accelerated renderer whenever SDL can create one.
    Accelerated,
    /// The software renderer, whatever the machine offers (the same pixels on every machine).
    Software,
};

/// "auto", "gpu" or "software" (the program's --renderer and TARNBOLT_RENDERER); nothing otherwise.
std::optional<RendererChoice> ParseRendererChoice(std::string_view name);

/// Whether an OpenGL renderer string names a software rasteriser ("llvmpipe (LLVM 15.0.6, 256 bits)").
bool IsSoftwareRasteriser(std::string_view glRenderer);

struct WindowSettings {
    /// 0 × 0: the design resolution fitted to the desktop.
    PixelSize size;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Automatic;
    /// Forces RendererChoice::Software whatever `renderer` says.
    bool softwareRenderer = false;
    std::string title = "Tarnbolt";
};

class GameWindow {
public:
    /// Nothing, with the reason in `error`, when the window or every renderer fails.
    static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    Uint32 Id() const { return SDL_GetWindowID(window_); }
    /// The size of what is drawn, in pixels (on a high-density screen larger than the window's size
    /// in screen points, which mouse events use).
    PixelSize DrawableSize() const;
    /// Pixels per screen point of mouse events, on each axis (1 on an axis the window has no size on).
    Vector2 PixelsPerPoint() const;
    bool Vsync() const { return vsync_; }
    /// The renderer SDL chose: "opengl", "software"...
    std::string RendererName() const;

private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace Engine
