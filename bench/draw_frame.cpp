// The drawing time of one frame at 720 × 1280 with SDL's software renderer (what a machine without a
// graphics driver, and the screenshots, use): 200 shapes of the four kinds at several depths seen
// through a perspective camera, and 50 labels on a screen canvas, with their captions unchanged from
// frame to frame (cached) or each one changed every frame (rendered again). The peer figure fills the
// shapes with triangles, as the renderers with a graphics card do, instead of rows of pixels.
#include "engine/core/Scene.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameDrawer.h"
#include "engine/ui/ScreenControl.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Visuals.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

constexpr int kWidth = 720, kHeight = 1280;

struct Stage {
    Stage() {
        SetScreenSize(kWidth, kHeight);
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);

        GameObject& cameraObject = CreateObject("Camera");
        cameraObject.SetPosition({0, 2, -12});
        cameraObject.AddComponent<Camera>().FieldOfView = 60;
        // 200 shapes across the view, in four rows of depth, each kind in turn.
        for (int i = 0; i < 200; ++i) {
            GameObject& object = CreateObject("shape " + std::to_string(i));
            // 10 columns × 5 rows × 4 depths, all inside the view.
            const float x = static_cast<float>(i % 10) * 0.7f - 3.15f;
            const float y = static_cast<float>(i / 10 % 5) * 2.2f - 4.4f;
            const float z = static_cast<float>(i / 50) * 2.0f;
            object.SetPosition({x, y, z});
            Shape* shape = nullptr;
            switch (i % 4) {
            case 0: shape = &object.AddComponent<FilledRectangle>(); break;
            case 1: shape = &object.AddComponent<RoundedBox>(); break;
            case 2: shape = &object.AddComponent<Circle>(); break;
            default: {
                auto& polygon = object.AddComponent<Polygon>();
                polygon.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.1f}, {-0.5f, 0.5f}};
                shape = &polygon;
            }
            }
            shape->size = {1.2f, 0.9f};
            shape->color = {0.1f + 0.004f * static_cast<float>(i), 0.5f, 0.8f - 0.003f * static_cast<float>(i), 1};
        }
        GameObject& canvas = CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 50; ++i) {
            GameObject& object = CreateObject("label " + std::to_string(i), &canvas);
            auto& rect = object.AddComponent<RectTransform>();
            rect.Position = {static_cast<float>(i % 2) * 340 - 170, static_cast<float>(i / 2) * 48 - 600};
            rect.Size = {320, 44};
            auto& label = object.AddComponent<Label>();
            label.SetText("Level " + std::to_string(i) + "  1.25M");
            label.SetFontSize(36);
            label.SetColor({0.1f, 0.1f, 0.1f, 1});
            labels.push_back(&label);
        }
    }
    ~Stage() {
        drawer.reset();
        fonts.reset();  // fonts close before SDL_ttf ends
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }

    Scene scene;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>();
    std::unique_ptr<FrameDrawer> drawer;
    std::vector<Label*> labels;
};

void Report(benchmark::State& state, FrameDrawer& drawer, long rendersBefore) {
    state.counters["shapes"] = drawer.Counts().shapes;
    state.counters["labels"] = drawer.Counts().labels;
    state.counters["triangles"] = static_cast<double>(drawer.Counts().triangles);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["texts rendered/frame"] = static_cast<double>(drawer.Texts().RenderCount() - rendersBefore) /
                                              static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void DrawFrameCachedCaptions(benchmark::State& state, ShapeFill fill) {
    Stage stage;
    stage.drawer = std::make_unique<FrameDrawer>(stage.renderer, *stage.fonts, fill);
    stage.drawer->Draw(stage.scene);
    const long rendersBefore = stage.drawer->Texts().RenderCount();
    for (auto _ : state) {
        stage.drawer->Draw(stage.scene);
        SDL_RenderFlush(stage.renderer);
    }
    Report(state, *stage.drawer, rendersBefore);
}
BENCHMARK_CAPTURE(DrawFrameCachedCaptions, rows_of_pixels, ShapeFill::Automatic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawFrameCachedCaptions, triangles, ShapeFill::Triangles)->Unit(benchmark::kMillisecond);

void DrawFrameEveryCaptionChanged(benchmark::State& state) {
    Stage stage;
    stage.drawer = std::make_unique<FrameDrawer>(stage.renderer, *stage.fonts);
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < stage.labels.size(); ++i) {
            stage.labels[i]->SetText("Money " + std::to_string(frame) + "." + std::to_string(i) + "K");
        }
        stage.drawer->Draw(stage.scene);
        SDL_RenderFlush(stage.renderer);
    }
    Report(state, *stage.drawer, 0);
}
BENCHMARK(DrawFrameEveryCaptionChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
