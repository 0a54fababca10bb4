#pragma once
// Writing what a renderer has drawn to a PNG file.

#include <SDL2/SDL.h>

#include <string>

namespace Engine {

/// Reads the renderer's pixels (its whole output) and writes them to `path` as a PNG. On failure,
/// returns false with the reason in `error`. Call it after drawing and before presenting: what a
/// window shows after presenting is not kept.
bool WriteRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace Engine
