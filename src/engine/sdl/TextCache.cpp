/*
 * Get looks a text up by a key made of its style and characters, and renders it only when the key
 * is new. Each use stamps the entry with the current frame number, which EndFrame compares with
 * its own before counting on.
 */
#include "engine/sdl/TextCache.h"

#include <algorithm>

namespace Engine {

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, int idleFrames)
    : renderer_(renderer), fonts_(fonts), idleFrames_(idleFrames) {}

TextCache::~TextCache() { Clear(); }

// A 32 pixel regular text "Go" wrapped at 200 and centred gets the key "32r2001|Go". The line
// alignment is a single digit just before the bar, so it cannot be confused with the wrap width.
std::string TextCache::KeyOf(std::string_view text, const TextStyle& style) {
    std::string key;
    key.reserve(text.size() + 16);
    key += std::to_string(style.pixelSize);
    key += style.bold ? 'b' : 'r';
    key += std::to_string(style.wrapWidth);
    key += static_cast<char>('0' + static_cast<int>(style.lines));
    key += '|';
    key += text;
    return key;
}

const RenderedText* TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    std::string key = KeyOf(text, style);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsedFrame = frame_;
        return &it->second.rendered;
    }
    TTF_Font* font = fonts_.Get(style.pixelSize, style.bold);
    if (!font) return nullptr;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string ownText(text);
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(font, style.lines == TextStyle::Lines::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.lines == TextStyle::Lines::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                           : TTF_WRAPPED_ALIGN_LEFT);
    // A wrap width of 0 breaks lines only at line breaks.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, ownText.c_str(), white, static_cast<Uint32>(std::max(0, style.wrapWidth)));
    if (!surface) return nullptr;
    ++renders_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    RenderedText rendered{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    // Failures are not stored, so the next Get tries again.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto& entry = entries_[std::move(key)];
    entry = Entry{rendered, frame_};
    // An unordered_map does not move its elements when it grows, so this pointer outlives later
    // insertions.
    return &entry.rendered;
}

void TextCache::Clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.rendered.texture);
    entries_.clear();
}

void TextCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With 120 idle frames, an entry last used in frame 10 is dropped at the end of frame 130.
        if (frame_ - it->second.lastUsedFrame >= idleFrames_) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace Engine
