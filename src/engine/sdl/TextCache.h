#pragma once
// Rendered captions, kept as textures so an unchanged caption is not rendered again every frame.
//
// Text is rendered once in white; its colour and transparency come from the texture's colour and
// alpha modulation when it is drawn, so a colour change does not render it again either. An entry
// that has not been asked for during `idleFrames` frames is dropped.

#include "engine/sdl/FontLibrary.h"

#include <SDL2/SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    /// Lines longer than this many pixels are wrapped at spaces; 0 keeps the text on its lines.
    int wrapWidth = 0;
    /// How the lines of wrapped text line up with each other.
    enum class Lines { Left, Centre, Right } lines = Lines::Left;
    bool operator==(const TextStyle&) const = default;
};

struct RenderedText {
    SDL_Texture* texture = nullptr;  // owned by the cache
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, int idleFrames = 120);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture of the text in the style; nullptr for an empty text or when there is no font.
    /// The texture stays valid until the end of the next EndFrame.
    const RenderedText* Get(std::string_view text, const TextStyle& style);
    /// Marks the end of a drawn frame; drops what has been idle too long.
    void EndFrame();
    /// Drops every texture (the renderer lost them: SDL_RENDER_TARGETS_RESET).
    void Clear();

    /// How many times a text has been rendered (not found in the cache).
    long RenderCount() const { return renders_; }
    int Size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        RenderedText rendered;
        long lastUsedFrame = 0;
    };
    static std::string KeyOf(std::string_view text, const TextStyle& style);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    int idleFrames_;
    long frame_ = 0;
    long renders_ = 0;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace Engine
