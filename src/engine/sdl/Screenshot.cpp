/*
 * Draws the scene once into a surface in memory with SDL's software renderer and saves the result,
 * so no window is needed. The global screen size is changed for the drawing and put back
 * afterwards, whether or not the file was written.
 */
#include "engine/core/Scene.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameDrawer.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/WindowRunner.h"
#include "engine/ui/ScreenControl.h"
#include "platform/Log.h"
#include "platform/Screen.h"

#include <SDL2/SDL.h>

namespace Engine {

bool WriteScreenshot(Scene& scene, const std::string& pngPath, int width, int height) {
    SdlVideo fontsOnly(false);
    if (!fontsOnly.Ok()) {
        Log::Warning("No screenshot: " + fontsOnly.Error());
        return false;
    }
    // A width or height of zero or less becomes 1, and the screen size below is taken from the
    // surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Warning(std::string("No screenshot: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    const int oldWidth = Screen::Width(), oldHeight = Screen::Height();
    SetScreenSize(surface->w, surface->h);
    bool written = false;
    {
        // The inner block ends the drawer and the fonts while the renderer and SDL_ttf still
        // exist.
        FontLibrary fonts;
        FrameDrawer drawer(renderer, fonts);
        drawer.Draw(scene);
        std::string error;
        written = WriteRendererPng(renderer, pngPath, error);
        if (!written) Log::Warning("No screenshot written to " + pngPath + ": " + error);
    }
    SetScreenSize(oldWidth, oldHeight);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace Engine
