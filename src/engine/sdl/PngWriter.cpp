/*
 * Copies the renderer's output into a temporary surface of the same size and saves that surface,
 * passing on the SDL or SDL_image message of the step that failed.
 */
#include "engine/sdl/PngWriter.h"

#include <SDL2/SDL_image.h>

namespace Engine {

bool WriteRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // The format has to match the surface's, and the surface's own pitch is passed because its
    // rows may be padded.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
        ok = false;
        error = IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Engine
