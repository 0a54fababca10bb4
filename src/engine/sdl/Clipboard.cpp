#include "platform/Clipboard.h"

#include <SDL2/SDL.h>

namespace Engine::Clipboard {
namespace {

// Without SDL's video there is no system clipboard to reach.
std::string& OwnClipboard() {
    static std::string text;
    return text;
}

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool SetText(const std::string& text) {
    if (!SystemClipboard()) {
        OwnClipboard() = text;
        return true;
    }
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string Text() {
    if (!SystemClipboard()) return OwnClipboard();
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copied(text);
    SDL_free(text);
    return copied;
}

}  // namespace Engine::Clipboard
