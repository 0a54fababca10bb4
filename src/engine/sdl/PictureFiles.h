#pragma once
// The textures of picture files (PNG, read with SDL2_image from the content folder), loaded at their
// first use and kept for the renderer's life. A file that cannot be read is reported once in the log
// and then drawn as nothing.

#include <SDL2/SDL.h>

#include <map>
#include <string>

namespace Engine {

class PictureFiles {
public:
    explicit PictureFiles(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureFiles();
    PictureFiles(const PictureFiles&) = delete;
    PictureFiles& operator=(const PictureFiles&) = delete;

    /// The texture of a file named relative to the content folder, or nullptr.
    SDL_Texture* Get(const std::string& relativePath);

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;  // nullptr for a file that could not be read
};

}  // namespace Engine
