#pragma once
// The fonts text is drawn with: DejaVu Sans (regular and bold) from SDL_ttf, opened once per pixel size.

#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace Engine {

class FontLibrary {
public:
    /// `folder`: where DejaVuSans.ttf and DejaVuSans-Bold.ttf are; empty for the first of
    /// $TARNBOLT_FONT_DIR and the standard places of Debian's fonts-dejavu-core (and other systems').
    /// TTF must be initialised while the library is used.
    explicit FontLibrary(std::string folder = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font at a pixel size (clamped to 1 ... 512), or nullptr when its file cannot be opened;
    /// the failure is logged once. A missing bold face falls back to the regular one.
    TTF_Font* Get(int pixelSize, bool bold = false);

    const std::string& Folder() const { return folder_; }

    /// The folder FontLibrary() uses when given none; empty when none of the places has the font.
    static std::string DefaultFolder();

private:
    TTF_Font* Open(int pixelSize, bool bold);

    std::string folder_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool loggedFailure_ = false;
};

}  // namespace Engine
