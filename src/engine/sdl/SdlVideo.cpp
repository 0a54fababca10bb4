#include "engine/sdl/SdlVideo.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace Engine {

SdlVideo::SdlVideo(bool withDisplay) {
    if (withDisplay) {
        // The window loop handles SIGINT and SIGTERM itself, so that it pauses before it quits.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("no display (") + SDL_GetError() + ")";
            return;
        }
        video_ = true;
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
