/*
 * Finds the DejaVu Sans files and hands out opened fonts by pixel size and weight. Get opens a
 * font on first use through Open and keeps it until the destructor closes it, so callers must not
 * close what they get.
 */
#include "engine/sdl/FontLibrary.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Engine {
namespace {
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
}  // namespace

std::string FontLibrary::DefaultFolder() {
    std::vector<std::string> places;
    if (const char* setting = std::getenv("TARNBOLT_FONT_DIR"); setting && *setting) places.emplace_back(setting);
    places.insert(places.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                 "/usr/share/fonts/TTF", "/usr/local/share/fonts/dejavu"});
    std::error_code ignored;
    // A folder counts only if the regular font is in it; bold may be missing.
    for (auto& place : places)
        if (std::filesystem::exists(std::filesystem::path(place) / kRegular, ignored)) return place;
    return {};
}

FontLibrary::FontLibrary(std::string folder) : folder_(folder.empty() ? DefaultFolder() : std::move(folder)) {}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    // Clamped before the lookup, so sizes 0 and -5 share the entry for 1.
    auto key = std::make_pair(std::clamp(pixelSize, 1, 512), bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.emplace(key, Open(key.first, bold)).first;
    // A failed open is stored as null and not tried again. Missing bold falls back to regular,
    // which may be null too.
    if (!it->second && bold) return Get(key.first, false);
    return it->second;
}

TTF_Font* FontLibrary::Open(int pixelSize, bool bold) {
    const auto path = (std::filesystem::path(folder_) / (bold ? kBold : kRegular)).string();
    TTF_Font* font = folder_.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !bold && !loggedFailure_) {
        loggedFailure_ = true;
        Log::Warning("No font for text (" + (folder_.empty() ? std::string("DejaVu Sans not found") : path) +
                     "): labels are not drawn");
    }
    return font;
}

}  // namespace Engine
