// Captions are rendered once and drawn from the cache while they stay the same.
#include "audio_test_support.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTest;

namespace {

// A software renderer drawing into memory: no display needed.
struct TextCaching : ::testing::Test {
    // The surface is the memory the renderer draws into, so it is created first and freed only
    // after the renderer. Fonts and caches are locals of the test bodies and are gone before the
    // destructor takes down the renderer and SDL_ttf.
    TextCaching() {
        EXPECT_EQ(TTF_Init(), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~TextCaching() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

TEST_F(TextCaching, AnUnchangedCaptionIsRenderedOnceAndAChangedOneAgain) {
    FontLibrary fonts;
    // Stops the test at once when no fonts are found, as Get would then return null.
    ASSERT_FALSE(fonts.Folder().empty()) << "DejaVu Sans (fonts-dejavu-core) is installed";
    TextCache cache(renderer, fonts);
    const RenderedText* first = cache.Get("1.5K", {32});
    ASSERT_NE(first, nullptr);
    for (int frame = 0; frame < 10; ++frame) {
        // The same pointer shows that the entry is reused, not an equal copy rendered anew.
        EXPECT_EQ(cache.Get("1.5K", {32}), first);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.RenderCount(), 1);

    const RenderedText* changed = cache.Get("1.6K", {32});
    const RenderedText* larger = cache.Get("1.5K", {48});
    const RenderedText* bold = cache.Get("1.5K", {32, true});
    // One render for the first caption and one each for the new text, size and boldness: all three
    // tell entries apart.
    EXPECT_EQ(cache.RenderCount(), 4);
    ASSERT_TRUE(changed && larger && bold);
    EXPECT_GT(larger->height, first->height);
    EXPECT_GT(cache.Get("1.5K and more", {32})->width, first->width);
    EXPECT_EQ(cache.Get("", {32}), nullptr);
}

TEST_F(TextCaching, WrappedTextTakesSeveralLinesWithinItsWidth) {
    FontLibrary fonts;
    TextCache cache(renderer, fonts);
    const RenderedText* line = cache.Get("Offline earnings while you were away", {24});
    // The third value is the width to wrap at; the caption above has none and stays on one line.
    const RenderedText* wrapped = cache.Get("Offline earnings while you were away", {24, false, 150});
    ASSERT_TRUE(line && wrapped);
    EXPECT_LE(wrapped->width, 150);
    EXPECT_GE(wrapped->height, 2 * line->height);
}

TEST_F(TextCaching, IdleCaptionsAreDroppedAndComeBackWhenAskedFor) {
    FontLibrary fonts;
    // An entry is dropped once it has gone three frames without being asked for.
    TextCache cache(renderer, fonts, 3);
    cache.Get("Level 1", {20});
    cache.Get("Level 2", {20});
    cache.EndFrame();  // the frame both were drawn in
    for (int frame = 0; frame < 2; ++frame) {
        cache.Get("Level 2", {20});
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Size(), 2) << "idle for two frames: kept";
    cache.Get("Level 2", {20});
    cache.EndFrame();
    EXPECT_EQ(cache.Size(), 1) << "Level 1 was idle for three frames";
    cache.Get("Level 1", {20});
    // Level 1 and Level 2 once each, then Level 1 again after it was dropped.
    EXPECT_EQ(cache.RenderCount(), 3);
}

TEST_F(TextCaching, WithoutTheFontFilesTextIsSkippedAndLoggedOnce) {
    LogCapture log;
    FontLibrary fonts("/nonexistent/fonts");
    TextCache cache(renderer, fonts);
    EXPECT_EQ(cache.Get("Buy", {32}), nullptr);
    // A different size and weight is a separate request, yet the message must not be logged a
    // second time.
    EXPECT_EQ(cache.Get("Buy", {40, true}), nullptr);
    EXPECT_EQ(log.CountContaining("No font"), 1);
}

}  // namespace
