#include "engine/sdl/GameWindow.h"

#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Engine {

namespace {

/// Whether the machine has a graphics device a driver could draw with: a DRM render node or one of
/// NVIDIA's devices. Without one every OpenGL is a software rasteriser, and trying it first would
/// load the OpenGL libraries (tens of MB that stay resident) for nothing.
bool HasGraphicsDevice() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's WebGL
#endif
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", error);
}

/// Whether an accelerated renderer's OpenGL is a software rasteriser. Its context is current once
/// SDL has created it.
bool DrawsWithoutGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string_view name = info.name;
    if (name.rfind("opengl", 0) != 0) return false;  // "opengl", "opengles2", "opengles"
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return false;
    const unsigned char* text = getString(kGlRenderer);
    return text && IsSoftwareRasteriser(reinterpret_cast<const char*>(text));
}

}  // namespace

std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
    if (name == "auto") return RendererChoice::Automatic;
    if (name == "gpu") return RendererChoice::Accelerated;
    if (name == "software") return RendererChoice::Software;
    return std::nullopt;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "lavapipe"})
        if (glRenderer.find(software) != std::string_view::npos) return true;
    return false;
}

PixelSize FitDesignToDesktop(PixelSize usable) {
    // Room for the title bar and borders the window manager adds around the window.
    const float width = std::max(1.0f, static_cast<float>(usable.width) * 0.95f);
    const float height = std::max(1.0f, static_cast<float>(usable.height) * 0.92f);
    const float scale = std::min({1.0f, width / DesignResolution.x, height / DesignResolution.y});
    return {std::max(1, static_cast<int>(std::lround(DesignResolution.x * scale))),
            std::max(1, static_cast<int>(std::lround(DesignResolution.y * scale)))};
}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& settings, std::string& error) {
    PixelSize size = settings.size;
    if (size.width <= 0 || size.height <= 0) {
        SDL_Rect usable{0, 0, static_cast<int>(DesignResolution.x), static_cast<int>(DesignResolution.y)};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
            usable = {0, 0, static_cast<int>(DesignResolution.x), static_cast<int>(DesignResolution.y)};
        }
        size = FitDesignToDesktop({usable.w, usable.h});
    }
    std::unique_ptr<GameWindow> result(new GameWindow());
    const auto createWindow = [&] {
        return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    };
    result->window_ = createWindow();
    if (!result->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    const RendererChoice choice = settings.softwareRenderer ? RendererChoice::Software : settings.renderer;
    if (choice == RendererChoice::Accelerated || (choice == RendererChoice::Automatic && HasGraphicsDevice())) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (settings.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        result->renderer_ = SDL_CreateRenderer(result->window_, -1, flags);
        if (result->renderer_ && choice == RendererChoice::Automatic && DrawsWithoutGpu(result->renderer_)) {
            // A fresh window lets SDL unload the OpenGL libraries the accelerated renderer brought in.
            SDL_DestroyRenderer(result->renderer_);
            result->renderer_ = nullptr;
            SDL_DestroyWindow(result->window_);
            result->window_ = createWindow();
            if (!result->window_) {
                error = std::string("cannot open a window: ") + SDL_GetError();
                return nullptr;
            }
        }
    }
    if (!result->renderer_) {
        // Software all the way: the window's pixels are copied to the screen as they are, rather than
        // through a texture of a graphics driver (which SDL would otherwise load for it).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        result->renderer_ = SDL_CreateRenderer(result->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!result->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(result->renderer_, &info) == 0) {
        result->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetRenderDrawBlendMode(result->renderer_, SDL_BLENDMODE_BLEND);
    return result;
}

GameWindow::~GameWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

PixelSize GameWindow::DrawableSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

Vector2 GameWindow::PixelsPerPoint() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const PixelSize drawable = DrawableSize();
    const auto ratio = [](int pixels, int points) {
        return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
    };
    return {ratio(drawable.width, width), ratio(drawable.height, height)};
}

std::string GameWindow::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "?";
}

}  // namespace Engine
