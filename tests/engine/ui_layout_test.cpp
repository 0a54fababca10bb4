// Laying out the user interface: canvas scaling, element rectangles, labels that follow the scene.
#include "ui_test_support.h"

#include "engine/ui/SafeArea.h"
#include "engine/ui/UILayout.h"
#include "engine/visuals/DrawnObjects.h"
#include "platform/Camera.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTest;

namespace {

// Checks the four numbers one by one without stopping, so a failure shows which of them moved. The
// default tolerance only absorbs float rounding; the safe-area test passes a wider one because its
// rectangles are converted from pixels back to canvas units.
void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Width, expected.Width, tolerance);
    EXPECT_NEAR(actual.Height, expected.Height, tolerance);
}

// The expected scale is the smaller of width / 720 and height / 1280, and the offset is half of
// what the scaled design area leaves free. For 1080 × 2400 that is min(1.5, 1.875) = 1.5; the area
// is then 1920 pixels high, and half of the remaining 480 gives 240.
struct ScreenCase {
    int width, height;
    float scale;
    Vector2 offset;
};

// UIScene is already a test fixture, so only the parameter interface is mixed in; TestWithParam
// would bring a second ::testing::Test base.
class CanvasOnScreen : public UIScene, public ::testing::WithParamInterface<ScreenCase> {};

// The design area is fitted whole and centred; edge-anchored elements stay at the screen's edges.
TEST_P(CanvasOnScreen, DesignAreaFitsAndEdgeAnchorsReachTheScreenEdges) {
    const ScreenCase& c = GetParam();
    // The scaling, the point conversions and the layout below take no size as an argument and go
    // by this setting, so it has to come first.
    SetScreenSize(c.width, c.height);
    CanvasScaling scaling = ScreenCanvasScaling();
    EXPECT_NEAR(scaling.Scale, c.scale, 1e-5f);
    EXPECT_NEAR(scaling.Offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(scaling.Offset.y, c.offset.y, 1e-3f);
    // The two conversions must undo each other, offset included. On the 1080 × 2400 screen (123,
    // 456) becomes (184.5, 924) in pixels and has to come back unchanged.
    Vector2 back = ScreenToCanvasPoint(CanvasToScreenPoint({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);

    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& topBar = CreateObject("TopBar", &canvas);
    auto& bar = topBar.AddComponent<RectTransform>();
    // The anchors span the parent's whole top edge, and Size is added to that span, so a width of
    // 0 means exactly as wide as the parent. With the pivot on its top edge the bar hangs down
    // from the anchor line.
    bar.AnchorMin = {0, 0};
    bar.AnchorMax = {1, 0};
    bar.Pivot = {0.5f, 0};
    bar.Size = {0, 100};
    // As large as the design area and centred, so its screen rectangle directly shows the scale
    // and offset that were applied.
    GameObject& centred = Element("Centred", canvas, {}, {720, 1280});

    auto placements = LayOutUI(scene, nullptr);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // On the 1080 × 2400 screen the bar starts at pixel 0, not at the offset of 240, and is 150
    // pixels high: its height is scaled while its edges follow the screen.
    ExpectRectNear(FindPlacement(placements, topBar)->screenRect, {0, 0, w, 100 * c.scale});
    ExpectRectNear(FindPlacement(placements, centred)->screenRect,
                   {c.offset.x, c.offset.y, 720 * c.scale, 1280 * c.scale});
    EXPECT_NEAR(FindPlacement(placements, centred)->pixelsPerUnit, c.scale, 1e-5f);
    // The canvas itself covers the whole screen rather than the fitted design area; this is the
    // parent rectangle that lets edge anchors reach the real edges.
    ExpectRectNear(FindPlacement(placements, canvas)->screenRect, {0, 0, w, h});
}

// The wide window has the other spare direction: min(1600 / 720, 1280 / 1280) = 1, which leaves
// 880 pixels across, 440 on each side.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasOnScreen,
                         ::testing::Values(ScreenCase{720, 1280, 1, {0, 0}},        // the design resolution
                                           ScreenCase{1080, 1920, 1.5f, {0, 0}},    // same shape, larger
                                           ScreenCase{1080, 2400, 1.5f, {0, 240}},  // a taller phone
                                           ScreenCase{1600, 1280, 1, {440, 0}}));   // a wide window

// Anchors are fractions of the parent and the pivot is a fraction of the element itself. Position
// shifts the pivot from its anchor point, with y growing downwards, and Size is added to the
// distance between the anchors.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // inside a parent at (100, 200), 400 × 600
};

class RectInParent : public ::testing::TestWithParam<RectCase> {};

// Calls Layout with a parent rectangle given by hand, so neither a canvas nor the screen's scaling
// takes part in the result.
TEST_P(RectInParent, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    const RectCase& c = GetParam();
    Scene scene;
    auto& rect = CreateObject("element").AddComponent<RectTransform>();
    rect.AnchorMin = c.anchorMin;
    rect.AnchorMax = c.anchorMax;
    rect.Pivot = c.pivot;
    rect.Position = c.position;
    rect.Size = c.size;
    ExpectRectNear(rect.Layout({100, 200, 400, 600}), c.expected);
}

// For BottomRightCorner the anchor point is (500, 800); the position moves it to (480, 780), and a
// pivot at the far corner puts the 50 × 50 element at (430, 730). For FullWithMargin the span of
// 400 × 600 shrinks by 40 to 360 × 560, which the centred pivot splits into 20 on every side.
INSTANTIATE_TEST_SUITE_P(
    Placements, RectInParent,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 80}, {200, 460, 200, 80}},
        RectCase{
            "CentredMovedDown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 50}, {200, 80}, {210, 510, 200, 80}},
        RectCase{"TopBar", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 100}, {100, 200, 400, 100}},
        RectCase{"BottomRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {50, 50}, {430, 730, 50, 50}},
        RectCase{"FullWithMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -40}, {120, 220, 360, 560}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(UIScene, ScaleOfAnElementActsAboutItsPivotOnEverythingInsideIt) {
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = Element("Panel", canvas, {}, {400, 400});  // (160, 440) to (560, 840)
    GameObject& child = Element("Child", panel, {100, 0}, {100, 100});
    auto& label = child.AddComponent<Label>();
    label.SetFontSize(40);
    // Halving the panel about its centre (360, 640) gives 200 × 200 from (260, 540). The child's
    // distance from that centre is halved as well, from 100 to 50, so its centre lands on (410,
    // 640) and its 50 × 50 rectangle starts at (385, 615).
    panel.SetLocalScale({0.5f, 0.5f, 1});

    auto placements = LayOutUI(scene, nullptr);
    ExpectRectNear(FindPlacement(placements, panel)->screenRect, {260, 540, 200, 200});
    ExpectRectNear(FindPlacement(placements, child)->screenRect, {385, 615, 50, 50});
    // The child has no scale of its own here; the 0.5 comes down from the panel, on a screen whose
    // canvas scale is 1.
    EXPECT_NEAR(FindPlacement(placements, child)->pixelsPerUnit, 0.5f, 1e-5f);
}

TEST_F(UIScene, LabelInTheSceneFollowsItsObjectThroughTheCameraAndShrinksWithDistance) {
    GameObject& cameraObject = CreateObject("Camera");
    cameraObject.SetPosition({0, 2, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    GameObject& hangar = CreateObject("Hangar");
    GameObject& nameLabel = CreateObject("NameTankText", &hangar);
    nameLabel.SetLocalPosition({0, 1.5f, 0});
    // The label stands under no canvas, so it is laid out as a world element at the place of its
    // object.
    nameLabel.AddComponent<Label>().SetText("Tiger");

    // The second place moves the object sideways and down at the same depth; the third keeps that
    // shift and only goes 10 units farther, so position and distance are tested apart.
    for (Vector3 at : {Vector3{0, 0, 0}, Vector3{4, -1, 0}, Vector3{4, -1, 10}}) {
        hangar.SetPosition(at);
        auto placements = LayOutUI(scene, &camera);
        const UIPlacement* placed = FindPlacement(placements, nameLabel);
        // Stops the test here when the label is missing, since the checks below read through the
        // pointer.
        ASSERT_NE(placed, nullptr);
        EXPECT_TRUE(placed->worldSpace);
        // The hangar is neither turned nor scaled, so the label's world position is simply the
        // hangar's plus the local offset.
        Vector3 expected = camera.WorldToScreenPoint(at + Vector3{0, 1.5f, 0});
        EXPECT_NEAR(placed->screenRect.Center().x, expected.x, 1e-2f);
        EXPECT_NEAR(placed->screenRect.Center().y, expected.y, 1e-2f);
        EXPECT_NEAR(placed->depth, expected.z, 1e-4f);
        // 0.01 world units per canvas unit, at the label's depth.
        EXPECT_NEAR(placed->pixelsPerUnit, camera.PixelsPerUnitAt(expected.z) * 0.01f, 1e-4f);
    }
    hangar.SetPosition({0, 0, -20});  // behind the camera: not laid out
    // The pointer refers into a vector that lives only until the end of this statement: it may be
    // compared here but not kept.
    EXPECT_EQ(FindPlacement(LayOutUI(scene, &camera), nameLabel), nullptr);
    EXPECT_EQ(FindPlacement(LayOutUI(scene, nullptr), nameLabel), nullptr);
}

TEST_F(UIScene, TheLayoutForDrawingLeavesOutWorldElementsFarOffScreenAndKeepsTheRest) {
    GameObject& cameraObject = CreateObject("Camera");
    cameraObject.SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    struct Case {
        const char* name;
        float x;
        bool seen;
    };
    // Labels 100 canvas units (1 world unit) wide; the view reaches about 3.2 units to each side.
    const Case cases[] = {{"middle", 0, true},
                          {"beyond the edge by less than its width", 4, true},
                          {"far to the right", 12, false},
                          {"far to the left", -30, false}};
    // The label at 4 spans 3.5 to 4.5, outside the view's edge at about 3.2, yet grown by its
    // width of 1 it starts at 2.5 and is kept. The one at 12 still starts at 10.5 after growing
    // and is dropped.
    for (const Case& c : cases) {
        GameObject& label = CreateObject(c.name);
        label.SetPosition({c.x, 0, 0});
        label.AddComponent<Label>().SetText("x");
    }
    const auto all = LayOutUI(scene, &camera);
    const auto seen = LayOutSeenUI(scene, &camera);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case names double as object names for this lookup, so they have to differ from each
        // other.
        const GameObject& label = *FindObject(c.name);
        EXPECT_NE(FindPlacement(all, label), nullptr) << "taps and the report see every element";
        EXPECT_EQ(FindPlacement(seen, label) != nullptr, c.seen);
    }
}

// The drawing's layout starts from the roots the scene keeps, not from a walk: it must give what
// the whole layout gives, in the same order, less the world canvases far off screen.
TEST_F(UIScene, TheLayoutForDrawingIsTheWholeLayoutLessFarWorldCanvasesInTheSameOrder) {
    GameObject& cameraObject = CreateObject("Camera");
    cameraObject.SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    // The higher order is created first, and the canvas nested in it gets a negative one, so
    // neither creation order nor the hierarchy alone gives the right sequence.
    GameObject& panels = CreateObject("Panels");
    panels.AddComponent<Canvas>().SortingOrder = 2;
    GameObject& panel = Element("Panel", panels, {}, {300, 200});
    GameObject& nested = CreateObject("Nested", &panel);
    nested.AddComponent<Canvas>().SortingOrder = -1;
    Element("Inside nested", nested, {}, {10, 10});
    GameObject& hud = CreateObject("Hud");
    hud.AddComponent<Canvas>();
    Element("Wallet", hud, {}, {100, 50}).AddComponent<Image>();
    GameObject& row = CreateObject("Row");
    for (int i = 0; i < 40; ++i) {
        GameObject& hangar = CreateObject("Hangar", &row);
        // The row runs from x = −25 to 72.5, far wider than one view. The depth cycles through 0,
        // 1 and 2, so sorting by distance differs from the order of creation.
        hangar.SetPosition({2.5f * static_cast<float>(i - 10), 0, static_cast<float>(i % 3)});
        GameObject& sign = CreateObject("Sign", &hangar);
        sign.AddComponent<Canvas>().WorldSpace = true;
        sign.AddComponent<RectTransform>().Size = {150, 60};
        Element("Name", sign, {}, {100, 30}).AddComponent<Label>().SetText("x");
        if (i % 5 == 0) CreateObject("Loose", &hangar).AddComponent<Label>().SetText("y");
        // A hidden sign is not laid out and its name goes with it, but a loose label beside it
        // hangs on the hangar and stays.
        if (i % 7 == 0) sign.SetActive(false);
    }
    // All hangars share one name, so the index in the path picks one of them.
    GameObject& moved = *FindObject("Row/Hangar[4]/Sign/Name");
    moved.SetParent(FindObject("Row/Hangar[30]"));  // outside any canvas now: a root of its own

    // What a walk keeps: a world root whose rectangle grown by its width and height on every side
    // meets the screen, with all it holds.
    auto expected = [](const std::vector<UIPlacement>& all) {
        std::vector<const GameObject*> kept;
        for (const UIPlacement& p : all) {
            // Every placement is judged by its root's rectangle, not its own, so a canvas is kept
            // or dropped together with all it holds. The root must itself be among the placements,
            // since the result is used without a check.
            const UIPlacement* root = FindPlacement(all, *p.canvas);
            const Rect& r = root->screenRect;
            // Growing by the width on both sides moves the left edge to X − Width and the right
            // one to X + 2 · Width. With X = −200, a width of 90 ends at −20 and is far, while 110
            // ends at 20 and is kept. Screen canvases are never far.
            const bool far = root->worldSpace && (r.X + 2 * r.Width < 0 || r.Y + 2 * r.Height < 0 ||
                                                  r.X - r.Width > 720 || r.Y - r.Height > 1280);
            if (!far) kept.push_back(p.object);
        }
        return kept;
    };
    // The views stand near the row's start, twice farther along it, and once to the left of its
    // first hangar at −25.
    for (const float x : {0.0f, 20.0f, 48.0f, -30.0f}) {
        SCOPED_TRACE(x);
        cameraObject.SetPosition({x, 0, -10});
        const auto all = LayOutUI(scene, &camera);
        std::vector<const GameObject*> seen;
        for (const UIPlacement& p : LayOutSeenUI(scene, &camera)) seen.push_back(p.object);
        EXPECT_EQ(seen, expected(all));
        // Without this, a layout that dropped nothing would pass the comparison wherever the
        // expected list dropped nothing either.
        EXPECT_LT(seen.size(), all.size());
        // The 43 roots are 34 signs, as 6 of the 40 are hidden, 8 loose labels and the one name
        // moved out of its sign. The bound proves that the layout does not look at each of them
        // and then throw most away.
        EXPECT_LE(scene.Drawn().WorldRootsLookedAt(), 20) << "of 43";
    }
}

TEST_F(UIScene, ScreenCanvasesDrawOverTheSceneAndNearerWorldLabelsOverFartherOnes) {
    GameObject& cameraObject = CreateObject("Camera");
    cameraObject.SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& first = Element("First", canvas, {}, {10, 10});
    GameObject& second = Element("Second", canvas, {}, {10, 10});
    GameObject& near = CreateObject("Near");
    near.AddComponent<Label>();
    GameObject& far = CreateObject("Far");
    // At depth 15 from the camera against 10 for the near label. It is created later but must come
    // first in the list, because later placements are drawn over earlier ones.
    far.SetPosition({0, 0, 5});
    far.AddComponent<Label>();
    GameObject& hidden = Element("Hidden", canvas, {}, {10, 10});
    hidden.SetActive(false);

    std::vector<GameObject*> order;
    for (const UIPlacement& p : LayOutUI(scene, &camera)) order.push_back(p.object);
    // World elements precede the screen canvas although that was created before them; within the
    // canvas a parent comes before its children, in their order. The hidden element has no entry.
    EXPECT_EQ(order, (std::vector<GameObject*>{&far, &near, &canvas, &first, &second}));
}

TEST_F(UIScene, ScreenCanvasesDrawAndTakeTapsByTheirSortingOrderANestedOneByItsOwn) {
    GameObject& panels = CreateObject("Panels");
    panels.AddComponent<Canvas>().SortingOrder = 1;
    GameObject& panel = Element("Panel", panels, {}, {100, 100});
    panel.AddComponent<Image>();
    GameObject& hud = CreateObject("Hud");
    hud.AddComponent<Canvas>();
    GameObject& wallet = Element("Wallet", hud, {}, {100, 100});
    wallet.AddComponent<Image>();
    // Inside the later canvas, a full-screen cover of a higher order than both.
    GameObject& loading = CreateObject("Loading", &hud);
    loading.AddComponent<Canvas>().SortingOrder = 2;
    GameObject& cover = Element("Cover", loading, {}, {50, 50});
    cover.AddComponent<Image>();

    const std::vector<UIPlacement> placements = LayOutUI(scene, nullptr);
    std::vector<GameObject*> order;
    for (const UIPlacement& p : placements) order.push_back(p.object);
    // The hud keeps the default order and so comes before the panels, though it was created after
    // them. Loading is taken out of its parent's run and placed last by its own order of 2.
    EXPECT_EQ(order, (std::vector<GameObject*>{&hud, &wallet, &panels, &panel, &loading, &cover}));
    // Wallet and panel both span 310 to 410 across, and the cover 335 to 385. At x = 400 the first
    // two overlap, and the panel wins by its canvas's higher order.
    EXPECT_EQ(HitTest(placements, {360 + 40, 640}), &panel);  // over the wallet, beside the cover
    EXPECT_EQ(HitTest(placements, {360, 640}), &cover);
    ExpectRectNear(FindPlacement(placements, loading)->screenRect, {0, 0, 720, 1280});
}

// The insets are in canvas units, not pixels: a top inset of 120 on the 1080 × 1920 screen, at
// scale 1.5, takes up 180 pixels.
struct SafeCase {
    const char* name;
    int width, height;
    SafeAreaInsets insets;
};

class SafeAreaOnScreen : public UIScene, public ::testing::WithParamInterface<SafeCase> {
protected:
    // The insets are set globally rather than on the scene, so they would carry over into later
    // tests if they were not cleared.
    void TearDown() override {
        SetSafeAreaInsets({});
        UIScene::TearDown();
    }
    // Uses one point for both anchors and the pivot, so the element's own edge or corner sits on
    // the same one of its parent and the position reads as a margin from it.
    static GameObject& Anchored(const char* name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
        GameObject& object = Element(name, parent, position, size);
        auto& rect = *object.GetComponent<RectTransform>();
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
        object.AddComponent<Image>();
        return object;
    }
    // The placement's rectangle in canvas units.
    static Rect InCanvas(const std::vector<UIPlacement>& placements, const GameObject& object) {
        const Rect& screen = FindPlacement(placements, object)->screenRect;
        const Vector2 low = ScreenToCanvasPoint(screen.Min()), high = ScreenToCanvasPoint(screen.Max());
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

// Panels and buttons anchored to the screen's edges move in by the insets; a backdrop still covers
// the whole screen and places its own children inside the safe part; an element inside a panel keeps
// its place in the panel.
TEST_P(SafeAreaOnScreen, AnchoredElementsMoveInByTheInsetsAndBackdropsStillCoverTheScreen) {
    const SafeCase& c = GetParam();
    SetScreenSize(c.width, c.height);
    SetSafeAreaInsets(c.insets);
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& wallet = Anchored("Wallet", canvas, {0.5f, 0}, {0, 24}, {600, 96});
    GameObject& caption = Element("Caption", wallet, {}, {});
    // Stretched over the wallet with no size of its own, the caption must match it exactly; were
    // the insets applied again inside a panel, the two would differ.
    auto& fill = *caption.GetComponent<RectTransform>();
    fill.AnchorMin = {0, 0};
    fill.AnchorMax = {1, 1};
    GameObject& boost = Anchored("Boost", canvas, {0.5f, 1}, {0, -20}, {200, 88});
    GameObject& dimming = Element("Dimming", canvas, {}, {});
    auto& stretch = *dimming.GetComponent<RectTransform>();
    // Anchored to all four edges of the canvas, which makes it the backdrop: it keeps the whole
    // screen, while its children are placed within the safe part.
    stretch.AnchorMin = {0, 0};
    stretch.AnchorMax = {1, 1};
    GameObject& title = Anchored("Title", dimming, {0.5f, 0}, {0, 0}, {300, 50});
    GameObject& window = Anchored("Window", dimming, {0.5f, 0.5f}, {0, 0}, {400, 400});

    const auto placements = LayOutUI(scene, nullptr);
    // The whole screen in canvas units, which can begin above zero: at 360 × 800 the scale is 0.5
    // and the spare 80 pixels at the top put Y at −160, with a height of 1600.
    const Rect screen = ScreenCanvasRect();
    const float safeTop = screen.Y + c.insets.top;
    const float safeBottom = screen.Y + screen.Height - c.insets.bottom;
    const float tolerance = 1e-2f;
    // With the TopOnly insets the safe part runs from 120 to 1280, so the wallet's top is at 144,
    // the boost's lower edge at 1260 and the window's centre at 700.
    EXPECT_NEAR(InCanvas(placements, wallet).Y, safeTop + 24, tolerance);
    ExpectRectNear(InCanvas(placements, caption), InCanvas(placements, wallet), tolerance);
    EXPECT_NEAR(InCanvas(placements, boost).Y + 88, safeBottom - 20, tolerance);
    ExpectRectNear(InCanvas(placements, dimming), screen, tolerance);
    EXPECT_NEAR(InCanvas(placements, title).Y, safeTop, tolerance);
    EXPECT_NEAR(InCanvas(placements, window).Center().y, (safeTop + safeBottom) / 2, tolerance);
    // Taps follow the moved button.
    EXPECT_EQ(HitTest(placements, FindPlacement(placements, boost)->screenRect.Center()), &boost);
}

INSTANTIATE_TEST_SUITE_P(Screens, SafeAreaOnScreen,
                         ::testing::Values(SafeCase{"NoInsets", 720, 1280, {}},
                                           SafeCase{"PhoneOnTheDesign", 720, 1280, kPhoneSafeArea},
                                           SafeCase{"PhoneOnATallerScreen", 360, 800, kPhoneSafeArea},
                                           SafeCase{"TopOnly", 1080, 1920, {120, 0}}),
                         [](const ::testing::TestParamInfo<SafeCase>& param) { return param.param.name; });

TEST(SafeArea, ParsesPresetsAndPairsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<SafeAreaInsets> insets;
    };
    // Both numbers may run from 0 to 320, limits included, and nothing may be missing or left
    // over. Preset names are case-sensitive. A NaN compares false with either limit, so a test for
    // being too small or too large would let it through.
    for (const Case& c : std::vector<Case>{{"phone", kPhoneSafeArea},
                                           {"none", SafeAreaInsets{}},
                                           {"90,60", SafeAreaInsets{90, 60}},
                                           {"0,34.5", SafeAreaInsets{0, 34.5f}},
                                           {"320,320", SafeAreaInsets{320, 320}},
                                           {"321,0", std::nullopt},
                                           {"-1,0", std::nullopt},
                                           {"90", std::nullopt},
                                           {"90,", std::nullopt},
                                           {"90,60,10", std::nullopt},
                                           {"nan,0", std::nullopt},
                                           {"Phone", std::nullopt},
                                           {"", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        // Comparing the optionals keeps "none", which succeeds with default insets, apart from a
        // refused text, which gives no value at all.
        EXPECT_EQ(ParseSafeArea(c.text), c.insets);
    }
}

TEST(UIWidgets, FillAmountsSliderValuesAndAlignmentNamesStayInRange) {
    Scene scene;
    GameObject& object = CreateObject("bar");
    auto& image = object.AddComponent<Image>();
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(0.25f);
    // A horizontal fill grows from the left: a quarter of 200 is 50.
    ExpectRectNear(image.FilledPart({0, 0, 200, 40}), {0, 0, 50, 40});
    image.SetFillMethod(FillMethod::Vertical);
    // A vertical fill grows from the bottom, so the 10 units that are a quarter of 40 start at y =
    // 30.
    ExpectRectNear(image.FilledPart({0, 0, 200, 40}), {0, 30, 200, 10});

    auto& slider = CreateObject("slider").AddComponent<Slider>();
    slider.SetMaxValue(10);
    // Values are clamped against the range at the time of the call, which is why the maximum is
    // set first.
    slider.SetValue(12);
    EXPECT_EQ(slider.Value(), 10);
    slider.SetMaxValue(4);  // pulls the value down with it
    EXPECT_EQ(slider.Value(), 4);
    slider.SetMinValue(2);
    slider.SetValue(3);
    // (3 − 2) / (4 − 2) = 0.5: the share is counted from the minimum, not from zero, and it fills
    // 50 of the 100 units below.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
    ExpectRectNear(slider.FilledPart({10, 10, 100, 20}), {10, 10, 50, 20});
    // Minimum and maximum are now both 4, so the share cannot be found by dividing by the range;
    // it is defined as 0 instead.
    slider.SetMinValue(4);
    EXPECT_EQ(slider.NormalizedValue(), 0);  // empty range

    // The three samples differ in both row and column, so a round trip that mixes up either one is
    // noticed.
    for (TextAlignment a : {TextAlignment::UpperLeft, TextAlignment::MiddleCenter, TextAlignment::LowerRight}) {
        TextAlignment back{};
        ASSERT_TRUE(ParseAlignment(AlignmentName(a), back));
        EXPECT_EQ(back, a);
    }
    TextAlignment unchanged = TextAlignment::UpperLeft;
    // The first half of a valid name is not enough; the whole name has to match.
    EXPECT_FALSE(ParseAlignment("Middle", unchanged));
}

}  // namespace
