// What a frame looks like: scenes drawn offscreen with the software renderer into a PNG, and the
// pixels read back. Colours are exact where a shape is flat; text and edges are only checked loosely.
#include "core_test_support.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Scene.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameDrawer.h"
#include "engine/sdl/WindowRunner.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScreenControl.h"
#include "engine/visuals/CameraProjection.h"
#include "platform/Camera.h"
#include "platform/Particles.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Visuals.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Engine;
using namespace EngineTest;

namespace {

// A pixel's colour without its alpha. The channels are ints, so the differences taken in Near can
// go below zero without wrapping.
struct Rgb {
    int r, g, b;
};

// The tolerance holds per channel, not for the sum: with 3, (252, 3, 0) still counts as (255, 0,
// 0), while (251, 0, 0) does not.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult Looks(Rgb got, Rgb want, int tolerance = 3) {
    // Returning an AssertionResult instead of a bool lets a failed EXPECT_TRUE print both colours,
    // where a bool would print just "false".
    if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << "), expected ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// Rounds to the nearest step instead of cutting off: 0.5 × 255 = 127.5 becomes 128, the value
// expected of a half tint further down. Alpha is dropped, so this gives the pixel of an opaque
// colour.
Rgb ToRgb(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// A drawn frame read back from its PNG, owning the SDL surface. Inside this unnamed namespace the
// name hides Engine::Picture, so a test that wants the engine's type has to write the qualified
// name.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            // At takes pixels apart with fixed shifts, so the image is converted to ARGB8888
            // whatever layout the PNG loaded with. The conversion makes a new surface, which is
            // why the loaded one is freed here. If loading or converting fails, surface_ stays
            // null and Loaded says so.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The destructor frees the surface, so a copy would free it a second time. Declaring these
    // also leaves the class without a move; a Picture is handed on through a unique_ptr.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Has to be true before the size or a pixel is asked for, as those methods read through
    // surface_ without a check.
    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // Takes the float points that the camera and the canvas give. The cast cuts towards zero, so
    // 69.2 and 69.9 both read column 69.
    Rgb At(float x, float y) const { return At(static_cast<int>(x), static_cast<int>(y)); }
    Rgb At(int x, int y) const {
        // The pitch counts bytes and may include padding, so the row is found with a byte pointer
        // first and the column is indexed in whole 32-bit pixels after the cast. x and y must lie
        // inside the picture.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                static_cast<int>(pixel & 0xff)};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Fully on or off in each channel, so two of them differ by 255 somewhere and a tolerance of a few
// steps can't mix them up.
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

// Holds a scene and a place for its picture. A test fills the scene through AddCamera and
// AddShape, calls Draw, and probes pixels at points that the camera's own projection gives, so the
// expected places needn't be written as pixel numbers.
class DrawnScene : public ::testing::Test {
protected:
    // Half of 720 × 1280 in both directions, so a canvas length is halved on the picture, and the
    // shape of the screen stays the same.
    static constexpr int kWidth = 360, kHeight = 640;

    DrawnScene() {
        // The engine's screen size must equal the size of the picture, or points from
        // WorldToScreenPoint would not be pixel positions in it.
        SetScreenSize(kWidth, kHeight);
        // The process id keeps test processes that run at the same time from writing over each
        // other's picture. Tests within one process share the path and overwrite it in turn.
        path_ = (std::filesystem::temp_directory_path() / ("tarnbolt-draw-" + std::to_string(getpid()) + ".png")).string();
    }
    ~DrawnScene() override {
        // A test that never drew has no file here; remove then returns false and does not throw.
        std::filesystem::remove(path_);
        // The screen size is shared by the whole program and outlives this fixture, so it is put
        // back for the tests that follow.
        SetScreenSize(720, 1280);
    }

    // Sets the measures of both projections, so a test can switch Orthographic later and still
    // have a sensible view. With 60° and a distance of 10, half the height is 10 × tan 30° ≈ 5.77
    // units, which makes about 55.4 pixels a unit.
    Camera& AddCamera(Vector3 position, bool orthographic = false) {
        GameObject& object = CreateObject("Camera");
        object.SetPosition(position);
        auto& camera = object.AddComponent<Camera>();
        camera.Orthographic = orthographic;
        camera.FieldOfView = 60;
        camera.OrthographicSize = 5;
        return camera;
    }

    // T needs `size` and `color`. The shape comes back by its own type, so the caller can go on to
    // set what just that type has, such as a polygon's points or a box's cornerRadius.
    template <class T>
    T& AddShape(const char* name, Vector3 position, Vector2 size, Color color) {
        GameObject& object = CreateObject(name);
        object.SetPosition(position);
        auto& shape = object.AddComponent<T>();
        shape.size = size;
        shape.color = color;
        return shape;
    }

    // Writes the scene to path_ and loads it again. The pixels live in the returned Picture, so an
    // earlier one stays valid when the next Draw overwrites the file. The checks are EXPECT
    // because gtest's ASSERT macros can't stand in a function that returns a value.
    std::unique_ptr<Picture> Draw() {
        EXPECT_TRUE(WriteScreenshot(scene, path_, kWidth, kHeight));
        auto picture = std::make_unique<Picture>(path_);
        EXPECT_TRUE(picture->Loaded());
        return picture;
    }

    Scene scene;
    std::string path_;
};

// The blue square is 1 unit across at depth 5, about 111 pixels, and so ends 55 from the middle.
// That is why the point 80 to the right must show the green one behind it.
TEST_F(DrawnScene, NearerShapesCoverFartherOnesWhateverTheirOrderInTheScene) {
    AddCamera({0, 0, -10});
    AddShape<FilledRectangle>("near", {0, 0, -5}, {1, 1}, kBlue);  // made first, drawn last
    AddShape<FilledRectangle>("far", {0, 0, 0}, {4, 4}, kGreen);
    auto picture = Draw();
    const float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    EXPECT_TRUE(Looks(picture->At(cx, cy), ToRgb(kBlue)));
    // The far square is 4 units across at depth 10: 4 × 640 / (2 × 10 × tan 30°) ≈ 222 pixels.
    EXPECT_TRUE(Looks(picture->At(cx + 80, cy), ToRgb(kGreen)));
    // Half of 222 is 111, so 120 pixels out is just past the green square's edge.
    EXPECT_TRUE(Looks(picture->At(cx + 120, cy), ToRgb(FrameDrawer::kDefaultBackground)));
}

// Two separate pairs, each at one spot and one depth. On the left the raised order wins although
// red was made first; on the right the orders are equal, so the shape made later lies on top. The
// pairs span x -3 to -1 and 1 to 3 and don't touch.
TEST_F(DrawnScene, AtTheSameDepthSortingOrderThenSceneOrderDecide) {
    AddCamera({0, 0, -10});
    AddShape<FilledRectangle>("raised", {-2, 0, 0}, {2, 2}, kRed).sortingOrder = 1;
    AddShape<FilledRectangle>("covered", {-2, 0, 0}, {2, 2}, kGreen);
    AddShape<FilledRectangle>("first", {2, 0, 0}, {2, 2}, kGreen);
    AddShape<FilledRectangle>("later", {2, 0, 0}, {2, 2}, kBlue);
    auto picture = Draw();
    Camera& camera = *Camera::Main();
    Vector3 left = camera.WorldToScreenPoint({-2, 0, 0}), right = camera.WorldToScreenPoint({2, 0, 0});
    EXPECT_TRUE(Looks(picture->At(left.x, left.y), ToRgb(kRed)));
    EXPECT_TRUE(Looks(picture->At(right.x, right.y), ToRgb(kBlue)));
}

TEST_F(DrawnScene, ShapesStandWhereTheCameraProjectsThemInBothProjections) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        // The objects made below go into this scene and not the fixture's. A new one for each
        // projection keeps the first pass's shapes out of the second picture.
        Scene fresh;
        Camera& camera = AddCamera({1, 2, -10}, orthographic);
        AddShape<Circle>("ball", {3, -1, 2}, {0.6f, 0.6f}, kYellow);
        // A right triangle with legs of 0.8 from the object's position, so a point is inside as
        // long as its x and y offsets add up to less than 0.8.
        AddShape<Polygon>("wedge", {-2, 3, 0}, {1, 1}, kRed).points = {{0, 0}, {0.8f, 0}, {0, 0.8f}};
        EXPECT_TRUE(WriteScreenshot(fresh, path_, kWidth, kHeight));
        Picture picture(path_);
        ASSERT_TRUE(picture.Loaded());
        Vector3 ball = camera.WorldToScreenPoint({3, -1, 2});
        EXPECT_TRUE(Looks(picture.At(ball.x, ball.y), ToRgb(kYellow)));
        // Offsets of 0.2 + 0.2 = 0.4 are well inside the slanted edge.
        Vector3 inWedge = camera.WorldToScreenPoint({-2 + 0.2f, 3 + 0.2f, 0});
        EXPECT_TRUE(Looks(picture.At(inWedge.x, inWedge.y), ToRgb(kRed)));
        // Offsets of 0.6 + 0.6 = 1.2 are beyond the slanted edge but still within the triangle's
        // 0.8 × 0.8 bounding box, so a polygon filled as its box would fail here.
        Vector3 outsideWedge = camera.WorldToScreenPoint({-2 + 0.6f, 3 + 0.6f, 0});
        EXPECT_TRUE(Looks(picture.At(outsideWedge.x, outsideWedge.y), ToRgb(FrameDrawer::kDefaultBackground)));
    }
}

// The view of this camera reaches about 3.2 units to each side and 5.8 up and down at z = 0.
TEST_F(DrawnScene, AShapeWhoseObjectStandsOffScreenIsDrawnWhereItReachesIntoTheView) {
    Camera& camera = AddCamera({0, 0, -10});
    // Half of 38 is 19, and -20 + 19 = -1. The object's own position is far outside the view, so
    // skipping shapes by position alone would lose this one.
    AddShape<FilledRectangle>("long", {-20, 0, 0}, {38, 1}, kRed);  // reaches to x = -1
    GameObject& scaled = CreateObject("scaled");
    scaled.SetPosition({-10, 2, 0});
    // The parent's scale has to count in the reach: 1.6 × 10 = 16 units wide around x = -10, from
    // -18 to -2, and 0.05 × 10 = 0.5 high.
    scaled.SetLocalScale({10, 10, 1});
    GameObject& part = CreateObject("part", &scaled);
    auto& stretched = part.AddComponent<FilledRectangle>();  // 16 units wide: to x = -2
    stretched.size = {1.6f, 0.05f};
    stretched.color = kGreen;
    // The reach comes from the points here, not from the size of 1: the left edge is at 20 - 19.5
    // = 0.5, with y from -2.3 to -1.7. The probe at (1, -2.1) is just inside it.
    AddShape<Polygon>("wedge", {20, -2, 0}, {1, 1}, kBlue).points = {{0, -0.3f}, {-19.5f, -0.3f}, {-19.5f, 0.3f}};
    // The offset does the moving: 30 - 33 = -3, so the square stands at (1.5, -3) while its object
    // is far above the view.
    AddShape<FilledRectangle>("moved", {0, 30, 0}, {0.5f, 0.5f}, kYellow).offset = {1.5f, -33};
    AddShape<FilledRectangle>("away", {40, 0, 0}, {1, 1}, kYellow);
    auto picture = Draw();
    auto at = [&](Vector3 world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return picture->At(s.x, s.y);
    };
    EXPECT_TRUE(Looks(at({-2, 0, 0}), ToRgb(kRed)));
    EXPECT_TRUE(Looks(at({-2.5f, 2, 0}), ToRgb(kGreen)));
    EXPECT_TRUE(Looks(at({1, -2.1f, 0}), ToRgb(kBlue)));
    EXPECT_TRUE(Looks(at({1.5f, -3, 0}), ToRgb(kYellow)));
    // Half a unit past the red bar's end at -1, which shows the bar is cut where it really ends
    // and not stretched across the view.
    EXPECT_TRUE(Looks(at({-0.5f, 0, 0}), ToRgb(FrameDrawer::kDefaultBackground)));
}

// Draws one scene three times with moves in between, so anything the scene remembers about places
// from an earlier picture must follow the moves of a parent and of the camera.
TEST_F(DrawnScene, ShapesThatMoveIntoTheViewAreDrawnThereAndNoLongerWhereTheyWere) {
    Camera& camera = AddCamera({0, 0, -10});
    GameObject& cart = CreateObject("cart");
    cart.SetPosition({60, 0, 0});
    GameObject& load = CreateObject("load", &cart);
    load.SetLocalPosition({0, 1, 0});
    auto& box = load.AddComponent<FilledRectangle>();
    box.size = {1, 1};
    box.color = kRed;
    AddShape<FilledRectangle>("post", {-2, 0, 0}, {0.5f, 0.5f}, kBlue);
    auto at = [&](const Picture& picture, Vector3 world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return picture.At(s.x, s.y);
    };
    // The first picture is taken while the box is at x = 60, outside the view, so that the later
    // ones have an old place to go wrong with.
    EXPECT_TRUE(Looks(at(*Draw(), {0, 1, 0}), ToRgb(FrameDrawer::kDefaultBackground)));

    cart.SetPosition({0, 0, 0});  // its parent moves: the box comes into the view
    auto picture = Draw();
    EXPECT_TRUE(Looks(at(*picture, {0, 1, 0}), ToRgb(kRed)));
    EXPECT_TRUE(Looks(at(*picture, {-2, 0, 0}), ToRgb(kBlue)));

    camera.Owner().SetPosition({-2, 0, -10});
    // The box is 1 above its cart, so it lands on (-2, 0), the post's place, at the same depth.
    // The post covers 0.25 to each side of its middle and the box 0.5, so a point 0.4 up shows the
    // box alone.
    cart.SetPosition({-2, -1, 0});  // onto the post, which is later in the scene: it stays on top
    picture = Draw();
    EXPECT_TRUE(Looks(at(*picture, {-2, 0, 0}), ToRgb(kBlue)));
    EXPECT_TRUE(Looks(at(*picture, {-2, 0.4f, 0}), ToRgb(kRed)));
    // The box's former place is still in view, 2 units right of the camera, so it would show if
    // the old picture of it remained.
    EXPECT_TRUE(Looks(at(*picture, {0, 1, 0}), ToRgb(FrameDrawer::kDefaultBackground)));
}

// The drawer's projection and the camera's WorldToScreenPoint must give the same answer, since the
// other tests use the camera to say where a drawn shape should be. All three angles are turned, so
// a swapped axis or order of rotation would show.
TEST_F(DrawnScene, TheFrameProjectionAgreesWithTheCameraAlsoWhenTurned) {
    Camera& camera = AddCamera({1, 2, -10});
    camera.Owner().SetEulerAngles({10, -20, 5});
    for (bool orthographic : {false, true}) {
        camera.Orthographic = orthographic;
        // Built after Orthographic is set, in each pass, so that it stands for the projection
        // being compared.
        CameraProjection projection(camera, kWidth, kHeight);
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{4, -3, 7}, Vector3{-6, 1, 20}}) {
            Vector3 expected = camera.WorldToScreenPoint(p), got = projection.ToScreen(p);
            EXPECT_NEAR(got.x, expected.x, 1e-3f);
            EXPECT_NEAR(got.y, expected.y, 1e-3f);
            EXPECT_NEAR(got.z, expected.z, 1e-4f);
        }
    }
}

// The width in pixels of the run of `colour` through the middle row.
int WidthOf(const Picture& picture, Rgb colour) {
    // Counts matching pixels over the whole row, joined or not, so the result is a width as long
    // as one shape of that colour crosses the row. With none it is 0.
    int count = 0;
    for (int x = 0; x < picture.Width(); ++x)
        if (Near(picture.At(x, picture.Height() / 2), colour)) ++count;
    return count;
}

// Halving the distance doubles the size: 2 units are about 111 pixels at distance 10 and 222 at 5.
// The check allows 2 pixels because an edge rounded by one pixel in the far picture counts twice.
TEST_F(DrawnScene, MovingTheCameraAlongZZoomsTheView) {
    Camera& camera = AddCamera({0, 0, -10});
    AddShape<FilledRectangle>("square", {0, 0, 0}, {2, 2}, kBlue);
    // The picture that Draw returns lives until the end of this statement, long enough for WidthOf
    // to read it through the reference.
    int far = WidthOf(*Draw(), ToRgb(kBlue));
    camera.Owner().SetPosition({0, 0, -5});
    int near = WidthOf(*Draw(), ToRgb(kBlue));
    EXPECT_NEAR(near, 2 * far, 2);
    camera.Owner().SetPosition({0, 0, 1});  // the square is behind the camera now
    EXPECT_EQ(WidthOf(*Draw(), ToRgb(kBlue)), 0);
}

TEST_F(DrawnScene, ParticlesAreDrawnWhereTheyFly) {
    Camera& camera = AddCamera({0, 0, -10});
    GameObject& effect = CreateObject("sparks");
    effect.SetPosition({1, 1, 0});
    auto& sparks = effect.AddComponent<ParticleSystem>();
    sparks.Burst = 5;
    // Without speed the particles stay where they begin, so the place to probe is known.
    sparks.StartSpeed = 0;
    sparks.StartSize = 0.5f;
    // Equal start and end colours keep a particle's age from changing what the pixel should be.
    sparks.StartColor = sparks.EndColor = kRed;
    sparks.Play();
    scene.RunFrame(kFrame);
    auto picture = Draw();
    Vector3 at = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(Looks(picture->At(at.x, at.y), ToRgb(kRed)));
}

// Particles and wall share one depth. Order 1 puts the particles on top and -1 puts them under the
// wall; at 0 the orders tie and scene order decides, so the wall, made later, covers them.
TEST_F(DrawnScene, ParticlesAtAShapesDepthAreSortedByTheirSortingOrderLikeShapes) {
    struct Case {
        int particleOrder;
        Rgb seen;
    };
    for (Case c : {Case{1, ToRgb(kRed)}, Case{0, ToRgb(kGreen)}, Case{-1, ToRgb(kGreen)}}) {
        SCOPED_TRACE(c.particleOrder);
        // A scene per case, so the wall and the sparks of one case can't cover those of the next.
        Scene drawn;
        Camera& camera = AddCamera({0, 0, -10});
        GameObject& effect = CreateObject("sparks");
        auto& sparks = effect.AddComponent<ParticleSystem>();
        sparks.Burst = 5;
        sparks.StartSpeed = 0;
        sparks.StartSize = 0.5f;
        sparks.StartColor = sparks.EndColor = kRed;
        sparks.sortingOrder = c.particleOrder;
        sparks.Play();
        AddShape<FilledRectangle>("wall", {0, 0, 0}, {2, 2}, kGreen);  // later in the scene
        drawn.RunFrame(kFrame);
        EXPECT_TRUE(WriteScreenshot(drawn, path_, kWidth, kHeight));
        Picture picture(path_);
        ASSERT_TRUE(picture.Loaded());
        Vector3 at = camera.WorldToScreenPoint({0, 0, 0});
        EXPECT_TRUE(Looks(picture.At(at.x, at.y), c.seen));
    }
}

// The pixels of the scene drawn with the given way of filling shapes.
std::vector<Uint32> PixelsFilledBy(Scene& scene, ShapeFill fill, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the drawer and the fonts before the renderer is destroyed, so
        // anything they hold that belongs to the renderer goes first.
        FontLibrary fonts;
        FrameDrawer drawer(renderer, fonts, fill);
        drawer.Draw(scene);
        // SDL collects drawing commands and may not have carried them out yet; without the flush
        // the surface could be read before the shapes are in it.
        SDL_RenderFlush(renderer);
    }
    const auto* first = static_cast<const Uint32*>(surface->pixels);
    // Copies the pixels while the surface still exists. Reading width × height values in one run
    // relies on rows without padding, which holds for a surface SDL makes with 4 bytes a pixel.
    std::vector<Uint32> pixels(first, first + width * height);
    // The software renderer draws into the surface, so it has to go before the surface does.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

TEST_F(DrawnScene, TrianglesAndRowsOfPixelsDrawTheSamePicture) {
    // Other renderers get triangles; the software renderer rows of pixels. Only edge pixels may differ.
    Camera& camera = AddCamera({0.3f, 0.2f, -10});
    // The turn of 12° slants the box's straight sides, so its edges cross pixel rows instead of
    // lying along them.
    camera.Owner().SetEulerAngles({0, 0, 12});
    AddShape<Circle>("ball", {1, 1, 0}, {2, 1.5f}, kYellow);
    AddShape<RoundedBox>("box", {-1, -1, -1}, {3, 2}, {0.2f, 0.4f, 0.6f, 0.7f}).cornerRadius = 0.4f;
    auto& star = AddShape<Polygon>("star", {0, 3, 1}, {1, 1}, kRed);
    for (int i = 0; i < 10; ++i) {
        // Ten points, 0.6283 radians or 36° apart, alternate between radius 1.5 and 0.6: the first
        // is (1.5, 0), the next about (0.49, 0.35). The outline bends inwards at each short point,
        // so a fill that works just for convex shapes would differ.
        const float r = i % 2 == 0 ? 1.5f : 0.6f, a = static_cast<float>(i) * 0.6283185f;
        star.points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // SDL_ttf must be started before fonts are used, and this test makes its own FontLibrary in
    // PixelsFilledBy instead of going through WriteScreenshot.
    ASSERT_EQ(TTF_Init(), 0);
    auto triangles = PixelsFilledBy(scene, ShapeFill::Triangles, kWidth, kHeight);
    auto rows = PixelsFilledBy(scene, ShapeFill::PixelRows, kWidth, kHeight);
    TTF_Quit();
    long differing = 0, coloured = 0;
    // The top left corner stands for the background, as none of the three shapes reaches that far.
    const Uint32 background = triangles[0];
    // The shifts 0, 8 and 16 compare blue, green and red; the alpha byte above them is left out.
    auto channelsDiffer = [](Uint32 a, Uint32 b) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 2) return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Blending rounds a little differently for triangles: channels within 2 are the same colour.
        if (channelsDiffer(rows[i], triangles[i])) ++differing;
        if (rows[i] != background) ++coloured;
    }
    // Makes the next check mean something: two nearly empty pictures would agree without proving
    // anything.
    EXPECT_GT(coloured, 20000);
    // Less than one drawn pixel in fifty may differ. With 25000 drawn the limit is 500, room for
    // edges but not for a shape that is filled wrongly.
    EXPECT_LT(differing, coloured / 50) << "pixels that differ, of " << coloured << " drawn";
}

// The user interface over the scene: a screen canvas at the design resolution, scaled to the screen.
class DrawnInterface : public DrawnScene {
protected:
    // The base class is built first, so its scene already exists when the canvas object is
    // created.
    DrawnInterface() : canvas(CreateObject("Canvas")) { canvas.AddComponent<Canvas>(); }

    // Positions count from the parent's centre with y downwards, so under the canvas {-200, 0}
    // means the point (160, 640). The parent is a pointer because a member such as `canvas` can't
    // be a default argument; null stands for it.
    GameObject& Element(const char* name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
        GameObject& object = CreateObject(name, parent ? parent : &canvas);
        auto& rect = object.AddComponent<RectTransform>();
        rect.Position = position;
        rect.Size = size;
        return object;
    }
    Image& AddImage(GameObject& object, Color color, const char* shape = "Rectangle") {
        auto& image = object.AddComponent<Image>();
        image.SetPicture({shape, color});
        return image;
    }
    // Canvas point to screen pixel: the design is halved on a 360 × 640 screen.
    static Vector2 OnScreen(Vector2 canvasPoint) { return CanvasToScreenPoint(canvasPoint); }

    GameObject& canvas;
};

TEST_F(DrawnInterface, PanelsCoverTheSceneAndButtonsShowTheirState) {
    AddCamera({0, 0, -10});
    AddShape<FilledRectangle>("world", {0, 0, 0}, {100, 100}, kGreen);  // fills the view
    GameObject& normal = Element("normal", {-200, 0}, {160, 100});
    AddImage(normal, kBlue);
    normal.AddComponent<Button>();
    GameObject& disabled = Element("disabled", {200, 0}, {160, 100});
    AddImage(disabled, kBlue);
    disabled.AddComponent<Button>().SetInteractable(false);
    auto picture = Draw();

    // The middle of the usable button, 360 - 200 = 160 across. Its image keeps the plain colour.
    EXPECT_TRUE(Looks(picture->At(OnScreen({160, 640}).x, OnScreen({160, 640}).y), ToRgb(kBlue)));
    // The unusable tint darkens and fades the image over the green scene: 0.6 × blue at 60 % over green.
    const Rgb faded = picture->At(OnScreen({560, 640}).x, OnScreen({560, 640}).y);
    // Blue becomes 0.6 × 255 = 153, and 60 % of that is 92. The remaining 40 % of the green behind
    // gives 102.
    EXPECT_TRUE(Looks(faded, (Rgb{0, 102, 92}), 4));
    // Between the buttons, which end at 240 and begin at 480, the canvas paints nothing and the
    // scene shows through.
    EXPECT_TRUE(Looks(picture->At(OnScreen({360, 640}).x, OnScreen({360, 640}).y), ToRgb(kGreen)));
}

// The list spans canvas y 340 to 940, so the points at 500 and 780 are on the list but outside the
// area. Background there can come from nothing but the clipping.
TEST_F(DrawnInterface, AScrollAreaShowsItsListOnlyInsideItsRectangle) {
    GameObject& area = Element("area", {0, 0}, {400, 200});  // canvas (160, 540) to (560, 740)
    area.AddComponent<ScrollArea>();
    GameObject& list = Element("list", {0, 0}, {400, 600}, &area);  // reaches 200 above and below
    AddImage(list, kRed);
    GameObject& bar = Element("bar", {0, 80}, {400, 40}, &list);  // a half-filled bar along the bottom edge
    // The bar spans x 160 to 560 and y 700 to 740, so half of it ends at 360: the point at 200 is
    // filled, and at 500 the list shows through.
    AddImage(bar, kYellow).SetFillAmount(0.5f);
    auto picture = Draw();
    auto at = [&](Vector2 canvasPoint) { return picture->At(OnScreen(canvasPoint).x, OnScreen(canvasPoint).y); };
    EXPECT_TRUE(Looks(at({360, 560}), ToRgb(kRed)));
    EXPECT_TRUE(Looks(at({360, 500}), ToRgb(FrameDrawer::kDefaultBackground))) << "above the area";
    EXPECT_TRUE(Looks(at({360, 780}), ToRgb(FrameDrawer::kDefaultBackground))) << "below the area";
    EXPECT_TRUE(Looks(at({200, 720}), ToRgb(kYellow)));
    EXPECT_TRUE(Looks(at({500, 720}), ToRgb(kRed))) << "beyond the bar's fill";
}

// A picture file of two halves, red on the left and blue on the right, in a content folder of its own.
class PictureFolder {
public:
    PictureFolder()
        : folder_(std::filesystem::temp_directory_path() / ("tarnbolt-pictures-" + std::to_string(getpid()))) {
        // The file goes into a subfolder, so the picture's path in the test also has a folder part
        // to resolve.
        std::filesystem::create_directories(folder_ / "icons");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
        SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
        IMG_SavePNG(surface, (folder_ / "icons/halves.png").string().c_str());
        SDL_FreeSurface(surface);
        // Picture paths are looked up from this folder, so a PictureFolder must stay alive for as
        // long as a test draws with it.
        Content::SetFolder(folder_.string());
    }
    ~PictureFolder() {
        // The content folder is a program-wide setting, so it is pointed away before the directory
        // it names is deleted.
        Content::SetFolder(".");
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
};

// Both halves are 200 canvas units wide and meet at x = 360. A tint multiplies each channel,
// turning red 255 into 128 and leaving blue alone; a fill of 0.5 ends at 360 and so takes away the
// whole blue half.
TEST_F(DrawnInterface, APictureFileIsDrawnInTheImagesRectangleTintedAndFilled) {
    PictureFolder folder;
    struct Case {
        Color tint;
        float fill;
        Rgb left, right;
    };
    const Rgb background = ToRgb(FrameDrawer::kDefaultBackground);
    for (Case c :
         {Case{{1, 1, 1, 1}, 1, ToRgb(kRed), ToRgb(kBlue)}, Case{{0.5f, 1, 1, 1}, 1, {128, 0, 0}, ToRgb(kBlue)},
          Case{{1, 1, 1, 1}, 0.5f, ToRgb(kRed), background}}) {
        SCOPED_TRACE(c.fill);
        Scene drawn;
        // The fixture's canvas belongs to the fixture's scene and isn't in this one, so each case
        // needs a root of its own.
        GameObject& root = CreateObject("Canvas");
        root.AddComponent<Canvas>();
        GameObject& icon = Element("icon", {0, 0}, {400, 200}, &root);  // canvas (160, 540) to (560, 740)
        auto& image = icon.AddComponent<Image>();
        Engine::Picture picture;  // what the image shows (Picture here reads a drawn frame)
        picture.File = "icons/halves.png";
        image.SetPicture(picture);
        image.SetColor(c.tint);
        image.SetFillAmount(c.fill);
        EXPECT_TRUE(WriteScreenshot(drawn, path_, kWidth, kHeight));
        Picture shot(path_);
        ASSERT_TRUE(shot.Loaded());
        EXPECT_TRUE(Looks(shot.At(OnScreen({260, 640}).x, OnScreen({260, 640}).y), c.left, 4));
        EXPECT_TRUE(Looks(shot.At(OnScreen({460, 640}).x, OnScreen({460, 640}).y), c.right, 4));
    }
}

// Parts are measured in shares of the picture's rectangle, from -0.5 to 0.5 with y upwards. The
// wheel's offset of -0.25 is 100 units left of 360 and 50 below 640, so (260, 690); its size of
// 0.25 × 0.5 comes out as 100 × 100 units.
TEST_F(DrawnInterface, ADrawingIsMadeOfTheScenesShapesInThePicturesOwnBox) {
    GameObject& icon = Element("icon", {0, 0}, {400, 200});  // canvas (160, 540) to (560, 740)
    auto& image = icon.AddComponent<Image>();
    Engine::Picture picture;
    DrawingPart back, wheel, roof;
    back.color = kBlue;
    wheel.type = "Circle";
    wheel.color = kYellow;
    wheel.size = {0.25f, 0.5f};
    wheel.offset = {-0.25f, -0.25f};  // lower left quarter
    roof.type = "Polygon";
    roof.color = kRed;
    // On the canvas the corners are (360, 540), (560, 540) and (560, 640).
    roof.points = {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}};  // a triangle in the upper right corner
    // Later parts are drawn over earlier ones, so the back has to come first or it would hide the
    // other two.
    picture.Drawing = {back, wheel, roof};
    image.SetPicture(picture);
    auto shot = Draw();
    auto at = [&](Vector2 canvasPoint) { return shot->At(OnScreen(canvasPoint).x, OnScreen(canvasPoint).y); };
    EXPECT_TRUE(Looks(at({260, 690}), ToRgb(kYellow)));  // the wheel's centre
    EXPECT_TRUE(Looks(at({170, 550}), ToRgb(kBlue)));    // the top left corner: the back only
    EXPECT_TRUE(Looks(at({550, 550}), ToRgb(kRed)));     // inside the roof's triangle
    EXPECT_TRUE(Looks(at({380, 730}), ToRgb(kBlue)));
}

TEST_F(DrawnInterface, FillAmountAndSliderValueShowThatShareFromTheLeft) {
    GameObject& bar = Element("bar", {0, -200}, {400, 40});
    AddImage(bar, kRed).SetFillAmount(0.25f);
    GameObject& progress = Element("progress", {0, 200}, {400, 40});
    auto& slider = progress.AddComponent<Slider>();
    slider.SetMaxValue(10);
    // 7.5 of 10 is 0.75, and 160 + 0.75 × 400 = 460 is where the slider's colour should change.
    slider.SetValue(7.5f);
    slider.SetColor(kYellow);
    slider.SetBackgroundColor(kBlue);
    auto picture = Draw();
    auto at = [&](float x, float y) { return picture->At(OnScreen({x, y}).x, OnScreen({x, y}).y); };
    // The bar spans canvas x 160 ... 560; a quarter reaches 260.
    EXPECT_TRUE(Looks(at(200, 440), ToRgb(kRed)));
    // An image leaves its unfilled part unpainted, unlike the slider below, which fills the rest
    // with its background colour.
    EXPECT_TRUE(Looks(at(300, 440), ToRgb(FrameDrawer::kDefaultBackground)));
    // Three quarters of the slider reach 460.
    EXPECT_TRUE(Looks(at(440, 840), ToRgb(kYellow)));
    EXPECT_TRUE(Looks(at(480, 840), ToRgb(kBlue)));
}

// Sparks on a screen canvas: one particle of `size` canvas units leaving the element's pivot at
// `speed` canvas units a second along `direction` (y up, as in the scene).
ParticleSystem& AddCanvasSparks(GameObject& element, float speed, Vector3 direction, float size) {
    auto& sparks = element.AddComponent<ParticleSystem>();
    // A single particle and no steady emission, with no spread, so its place at a given time can
    // be worked out exactly. Its 5 seconds of life are longer than these tests run.
    sparks.Burst = 1;
    sparks.EmissionRate = 0;
    sparks.SpreadAngle = 0;
    sparks.StartLifetime = 5;
    sparks.StartSpeed = speed;
    sparks.Direction = direction;
    sparks.StartSize = sparks.EndSize = size;
    sparks.StartColor = sparks.EndColor = kRed;
    sparks.Play();
    return sparks;
}

// After the flight the particle covers x 330 to 390 and y 560 to 620, and the cover x 300 to 360
// over the same height. The points 375 and 345 therefore lie on the particle alone and where the
// two overlap.
TEST_F(DrawnInterface, CanvasParticlesFlyInCanvasUnitsOverTheirPanelAndUnderLaterSiblings) {
    GameObject& panel = Element("panel", {0, 0}, {400, 400});  // canvas (160, 440) to (560, 840)
    AddImage(panel, kBlue);
    GameObject& sparks = Element("sparks", {0, 0}, {0, 0}, &panel);  // its pivot: the canvas centre
    AddCanvasSparks(sparks, 100, {0, 1, 0}, 60);
    GameObject& cover = Element("cover", {-30, -50}, {60, 60});  // drawn after the panel and its sparks
    AddImage(cover, kGreen);
    RunFrames(scene, 30);  // half a second: 50 canvas units up, to (360, 590)
    auto picture = Draw();
    auto at = [&](float x, float y) { return picture->At(OnScreen({x, y}).x, OnScreen({x, y}).y); };
    EXPECT_TRUE(Looks(at(375, 590), ToRgb(kRed))) << "over the panel";
    EXPECT_TRUE(Looks(at(345, 590), ToRgb(kGreen))) << "under the later sibling";
    // The particle covered this point at the start, when it reached down to 670; now it ends at
    // 620.
    EXPECT_TRUE(Looks(at(360, 660), ToRgb(kBlue))) << "gone from where it started";
}

// The particle spans y 540 to 740 around the centre, so 570 and 710 are within it and stay empty
// just because the area ends at 590 and 690.
TEST_F(DrawnInterface, CanvasParticlesAreClippedByTheirScrollArea) {
    GameObject& area = Element("area", {0, 0}, {400, 100});  // canvas y 590 ... 690
    area.AddComponent<ScrollArea>();
    GameObject& sparks = Element("sparks", {0, 0}, {0, 0}, &area);
    AddCanvasSparks(sparks, 0, {0, 1, 0}, 200);  // reaches 100 above and below the centre
    RunFrames(scene, 1);
    auto picture = Draw();
    auto at = [&](float x, float y) { return picture->At(OnScreen({x, y}).x, OnScreen({x, y}).y); };
    EXPECT_TRUE(Looks(at(360, 650), ToRgb(kRed)));
    EXPECT_TRUE(Looks(at(360, 570), ToRgb(FrameDrawer::kDefaultBackground))) << "above the area";
    EXPECT_TRUE(Looks(at(360, 710), ToRgb(FrameDrawer::kDefaultBackground))) << "below the area";
}

TEST_F(DrawnInterface, ASimulatedSafeAreaShowsTheNotchBandAndTheHomeBarOverEverything) {
    GameObject& backdrop = Element("backdrop", {}, {});
    auto& stretch = *backdrop.GetComponent<RectTransform>();
    // Anchors at opposite corners stretch the rectangle over its whole parent, which is why it is
    // created with an empty position and size.
    stretch.AnchorMin = {0, 0};
    stretch.AnchorMax = {1, 1};
    AddImage(backdrop, kBlue);  // covers the unsafe bands too
    auto at = [](const Picture& picture, Vector2 canvasPoint) {
        return picture.At(OnScreen(canvasPoint).x, OnScreen(canvasPoint).y);
    };
    const Vector2 notch{360, 40}, homeBar{360, 1280 - kPhoneSafeArea.bottom / 2}, beside{60, homeBar.y};
    {
        // A picture without insets first, to show that both places are blue until the simulated
        // bands cover them.
        auto picture = Draw();
        EXPECT_TRUE(Looks(at(*picture, notch), ToRgb(kBlue)));
        EXPECT_TRUE(Looks(at(*picture, homeBar), ToRgb(kBlue)));
    }
    SetSafeAreaInsets(kPhoneSafeArea);
    auto picture = Draw();
    // Taken back as soon as the picture is made: the insets are not part of the scene, and the
    // fixture's destructor restores just the screen size.
    SetSafeAreaInsets({});
    EXPECT_TRUE(Looks(at(*picture, notch), (Rgb{0, 0, 0})));
    EXPECT_TRUE(Looks(at(*picture, {360, kPhoneSafeArea.top + 4}), ToRgb(kBlue))) << "below the notch";
    EXPECT_TRUE(Looks(at(*picture, homeBar), (Rgb{18, 18, 41}), 6));
    EXPECT_TRUE(Looks(at(*picture, beside), ToRgb(kBlue))) << "the home bar is a line, not a band";
}

// Pixels inside the rectangle that are not the background: where text was drawn.
int InkIn(const Picture& picture, Vector2 low, Vector2 high) {
    // Works in screen pixels and leaves out the right and bottom edges. The wide tolerance of 40
    // ignores the faint rim of smoothed letters and counts pixels that clearly differ.
    int ink = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x)
            if (!Near(picture.At(x, y), ToRgb(FrameDrawer::kDefaultBackground), 40)) ++ink;
    return ink;
}

TEST_F(DrawnInterface, LabelsAreDrawnInTheirRectangleOnScreenAndInTheScene) {
    GameObject& money = Element("money", {0, -500}, {600, 80});
    auto& label = money.AddComponent<Label>();
    label.SetText("1.25M");
    label.SetFontSize(60);
    label.SetColor({0, 0, 0, 1});
    label.SetAlignment(TextAlignment::MiddleLeft);

    // The second label has no canvas above it, so it is drawn in the scene through this camera. At
    // y = -2 it appears near pixel row 431, well away from the first label's rows 50 to 90.
    Camera& camera = AddCamera({0, 0, -10});
    GameObject& sign = CreateObject("sign");
    sign.SetPosition({0, -2, 0});
    auto& worldLabel = sign.AddComponent<Label>();
    worldLabel.SetText("+15");
    worldLabel.SetFontSize(50);
    worldLabel.SetColor({0, 0, 0, 1});
    auto picture = Draw();

    // Left-aligned: ink in the left part of the rectangle (canvas x 60 ... 660, y 100 ... 180).
    EXPECT_GT(InkIn(*picture, OnScreen({60, 100}), OnScreen({260, 180})), 50);
    // The right third must stay empty, which it would not if the text were aligned to the right or
    // stretched over the rectangle.
    EXPECT_EQ(InkIn(*picture, OnScreen({460, 100}), OnScreen({660, 180})), 0);
    // The scene label stands at its object, centred.
    Vector3 at = camera.WorldToScreenPoint({0, -2, 0});
    EXPECT_GT(InkIn(*picture, {at.x - 20, at.y - 10}, {at.x + 20, at.y + 10}), 10);
}

}  // namespace
