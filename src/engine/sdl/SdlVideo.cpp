#include "engine/sdl/SdlVideo.h"

#include "engine/core/LibraryMessages.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <cstring>

namespace Engine {
namespace {

/// SDL's drivers that show nothing: it falls back to them when no display can be opened.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

/// Whether SDL_VIDEODRIVER names the driver SDL chose (the tests' offscreen windows).
bool AskedFor(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver && SDL_strcasecmp(asked, driver) == 0;
}

/// The displays named by the environment, for the message when none of them opened.
std::string NamedDisplays() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        if (!named.empty()) named += ", ";
        named += std::string(variable) + "=" + value;
    }
    return named.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : named + " cannot be opened";
}

}  // namespace

SdlVideo::SdlVideo(bool withDisplay) {
    if (withDisplay) {
        // The window loop handles SIGINT and SIGTERM itself, so that it pauses before it quits.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        int initialised = 0;
        {
            // SDL tries each of its drivers in turn: those that fail may print why (the Wayland
            // client does when XDG_RUNTIME_DIR is not set), even when a later one opens.
            LibraryMessages messages("opening the display");
            initialised = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
        if (initialised != 0) {
            error_ = std::string("no display (") + SDL_GetError() + ")";
            return;
        }
        video_ = true;
        // A window nobody sees would run until killed: only a driver that was asked for may be one.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (ShowsNothing(driver) && !AskedFor(driver)) {
            error_ = "no display (" + NamedDisplays() + "; SDL_VIDEODRIVER=" + driver +
                     " runs a window that shows nothing, --headless runs without one)";
            return;
        }
    }
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
}

SdlVideo::~SdlVideo() {
    if (ttf_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace Engine
