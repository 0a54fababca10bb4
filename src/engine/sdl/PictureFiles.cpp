/*
 * Textures are kept under the full path that PathInFolder gives, so a second request for a picture
 * returns the first one's result, and the destructor destroys those that loaded.
 */
#include "engine/sdl/PictureFiles.h"

#include "engine/content/ContentFolder.h"
#include "platform/Log.h"

#include <SDL2/SDL_image.h>

namespace Engine {

PictureFiles::~PictureFiles() {
    for (auto& [path, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* PictureFiles::Get(const std::string& relativePath) {
    const std::string path = Content::PathInFolder(relativePath);
    if (auto found = textures_.find(path); found != textures_.end()) return found->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Log::Warning("The picture " + path + " could not be read: " + IMG_GetError());
    // A failure is stored as well, as nullptr, so the next Get stops at the map instead of opening
    // the file again.
    textures_[path] = texture;
    return texture;
}

}  // namespace Engine
