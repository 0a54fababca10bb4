#include "platform/Clipboard.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// SDL keeps the browser's clipboard out of reach (its copy stays inside the program), so the page
// (web/index.html, Module.tarnbolt) does it. In node there is no page: each says so.
// clang-format off
EM_JS(int, CopyInPage, (const char* text), {
    var page = Module['tarnbolt'];
    if (!page || !page.copyText) return -1;
    return page.copyText(UTF8ToString(text)) ? 1 : 0;
});

EM_JS(int, ShowInPage, (const char* text), {
    var page = Module['tarnbolt'];
    if (!page || !page.showToCopy) return 0;
    page.showToCopy(UTF8ToString(text));
    return 1;
});

EM_JS(int, AskPageForText, (), {
    var page = Module['tarnbolt'];
    if (!page || !page.askForText) return 0;
    page.askForText();
    return 1;
});

// The length in UTF-8 of the text the page was given, without its terminating zero; -1 while none.
EM_JS(int, AskedTextLength, (), {
    var page = Module['tarnbolt'];
    if (!page || typeof page.askedText !== 'string') return -1;
    return lengthBytesUTF8(page.askedText);
});

EM_JS(void, TakeAskedTextInto, (char* into, int size), {
    var page = Module['tarnbolt'];
    stringToUTF8(page.askedText, into, size);
    page.askedText = undefined;
});
// clang-format on
#endif

namespace Engine::Clipboard {
namespace {

// Without SDL's video there is no system clipboard to reach.
std::string& OwnClipboard() {
    static std::string text;
    return text;
}

#ifndef __EMSCRIPTEN__
bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
#endif

}  // namespace

#ifdef __EMSCRIPTEN__

bool SetText(const std::string& text) {
    OwnClipboard() = text;
    const int copied = CopyInPage(text.c_str());
    return copied < 0 || copied == 1;
}

std::string Text() { return OwnClipboard(); }

bool ShowToCopy(const std::string& text) { return ShowInPage(text.c_str()) != 0; }

bool AskForText() { return AskPageForText() != 0; }

std::optional<std::string> TakeAskedText() {
    const int length = AskedTextLength();
    if (length < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    TakeAskedTextInto(text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

#else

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

bool ShowToCopy(const std::string&) { return false; }
bool AskForText() { return false; }
std::optional<std::string> TakeAskedText() { return std::nullopt; }

#endif

}  // namespace Engine::Clipboard
