// Panels that open and close smoothly: the fade and zoom are drawing only, so the panel takes taps at
// its full size from the frame it is shown and none from the frame it is hidden, while the window
// draws it growing in and, for a moment after, shrinking out.
#include "ui_test_support.h"

#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace EngineTest;

namespace {

// Builds a full-screen button with a full-screen panel over it, and inside the panel a 400 × 400
// window holding the Ok button. The member initialisers create the tree, so a parent has to be
// declared before its children; SetUp then adds the canvas component, the panel's image and the
// transition's settings.
class PanelTransitionTest : public UIScene {
protected:
    // Ends with the panel hidden and one frame run, so each test starts from a closed panel and
    // decides for itself when it opens.
    void SetUp() override {
        UIScene::SetUp();
        canvas.AddComponent<Canvas>();
        panel.AddComponent<Image>();
        transition.Duration = 0.2f;
        transition.StartScale = 0.8f;
        transition.Zoomed = Ref<GameObject>(&window);
        panel.SetActive(false);
        Frame();
    }
    // Lays the scene out afresh and keeps the list in a member, so that the returned pointer
    // outlives the call. The next call replaces the list, so copy what must last. Null means the
    // object is not laid out.
    const UIPlacement* Laid(const GameObject& object) {
        placements = LayOutUI(scene, nullptr);
        return FindPlacement(placements, object);
    }
    // The same for panels that are shrinking out, with a list of its own so that a result of Laid
    // stays usable beside it.
    const UIPlacement* Closing(const GameObject& object) {
        closingPlacements = LayOutClosingUI(scene, nullptr);
        return FindPlacement(closingPlacements, object);
    }
    // Rounds to the nearest whole frame: with 60 frames a second 0.5 s gives 30.5, cut to 30.
    // Without the added half, a quotient just below 30 would lose a frame.
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Frame();
    }

    // Declared before the buttons because their listeners keep a reference to it.
    std::vector<std::string> clicks;
    GameObject& canvas = CreateObject("Canvas");
    Button& below = CountingButton("Below", canvas, {0, 0}, {720, 1280}, clicks);  // under the panel
    GameObject& panel = Element("Panel", canvas, {0, 0}, {720, 1280});             // the full-screen dimming
    PanelTransition& transition = panel.AddComponent<PanelTransition>();
    GameObject& window = Element("Window", panel, {0, 0}, {400, 400});
    Button& ok = CountingButton("Ok", window, {0, 0}, {200, 100}, clicks);
    std::vector<UIPlacement> placements, closingPlacements;
};

// Inside the button's full rectangle (260 … 460 across) but outside it at the opening's 0.8 (280 … 440).
constexpr Vector2 kNearTheButtonsEdge{450, 640};

TEST_F(PanelTransitionTest, AShownPanelTakesTapsAtItsFullSizeAtOnceWhileItIsDrawnGrowingAndFadingIn) {
    // No frame runs between showing the panel and laying it out, so the look is still the very
    // start of the opening.
    panel.SetActive(true);
    const UIPlacement* button = Laid(ok.Owner());
    ASSERT_NE(button, nullptr) << "laid out in the frame it is shown";
    EXPECT_EQ(button->screenRect, (Rect{260, 590, 200, 100})) << "at its full size";
    EXPECT_FLOAT_EQ(button->look.scale, 0.8f);
    EXPECT_FLOAT_EQ(button->look.opacity, 0);
    // The button shares the window's centre, so zooming leaves its middle at 360 and narrows it
    // from 200 to 0.8 × 200 = 160.
    const Rect drawn = button->look.Apply(button->screenRect);
    EXPECT_NEAR(drawn.Center().x, 360, 1e-3f) << "zoomed about the window's centre";
    EXPECT_NEAR(drawn.Width, 160, 1e-3f);
    const UIPlacement* dimming = FindPlacement(placements, panel);
    ASSERT_NE(dimming, nullptr);
    EXPECT_FLOAT_EQ(dimming->look.scale, 1) << "only the window zooms";

    Tap(kNearTheButtonsEdge);
    // Comparing the whole list also proves that the button underneath got nothing.
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"}) << "the tap reached the opening panel's button";

    // The tap ran two frames, so the fade has already left zero.
    float lastOpacity = Laid(ok.Owner())->look.opacity, lastScale = Laid(ok.Owner())->look.scale;
    EXPECT_GT(lastOpacity, 0);
    // Twenty frames outlast the 0.2 s opening. The comparisons allow equality because the look
    // stands still once the panel is open.
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        const PlacementLook look = Laid(ok.Owner())->look;
        EXPECT_GE(look.opacity, lastOpacity);
        EXPECT_GE(look.scale, lastScale);
        lastOpacity = look.opacity;
        lastScale = look.scale;
    }
    EXPECT_TRUE(Laid(ok.Owner())->look.IsPlain()) << "opened after its duration";
    EXPECT_TRUE(LayOutClosingUI(scene, nullptr).empty());
}

TEST_F(PanelTransitionTest, AHiddenPanelTakesNoTapFromTheFrameItIsHiddenAndIsDrawnOnlyWhileItCloses) {
    Frame();
    panel.SetActive(true);
    // Longer than the opening, so the closing starts from full opacity.
    RunFor(0.5f);
    panel.SetActive(false);
    // Taken before the tap, whose two frames already count towards the closing time.
    const double hiddenAt = scene.Time();
    EXPECT_EQ(Laid(ok.Owner()), nullptr) << "gone from the layout at once";
    const UIPlacement* fading = Closing(ok.Owner());
    ASSERT_NE(fading, nullptr);
    EXPECT_TRUE(fading->closing);
    EXPECT_EQ(fading->screenRect, (Rect{260, 590, 200, 100}));
    EXPECT_FLOAT_EQ(fading->look.opacity, 1);
    EXPECT_EQ(Closing(canvas), nullptr) << "only the closing panel is drawn again";
    ASSERT_NE(Closing(panel), nullptr);

    Tap(kNearTheButtonsEdge);
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"}) << "the tap went through to what lies beneath";

    float lastOpacity = 1;
    // Ends when the panel has left the closing list. The pointer is read before Frame and fetched
    // again on each pass.
    while (const UIPlacement* still = Closing(ok.Owner())) {
        EXPECT_LT(still->look.opacity, lastOpacity);
        EXPECT_GE(still->look.scale, 0.8f);
        lastOpacity = still->look.opacity;
        Frame();
        // Stops the test if the panel never finishes closing, which would otherwise loop for ever.
        ASSERT_LT(scene.Time(), 2);
    }
    // Scene time moves in whole frames, so the end can be noticed a frame or so away from 0.2 s.
    EXPECT_NEAR(scene.Time() - hiddenAt, 0.2, 1.5 * kFrame) << "closed after its duration";
}

// In both cases the panel is hidden without having been through an opening, so no closing picture
// may be left behind.
TEST(PanelTransition, APanelNeverSeenOpenGoesAtOnce) {
    struct Case {
        const char* name;
        bool shownBeforeTheFirstFrame;
    };
    for (const Case c : {Case{"shown and hidden in one frame", false}, Case{"shown since the load", true}}) {
        SCOPED_TRACE(c.name);
        Scene fresh;
        GameObject& root = CreateObject("Canvas");
        root.AddComponent<Canvas>();
        GameObject& shown = CreateObject("Panel", &root);
        shown.AddComponent<RectTransform>().Size = {400, 400};
        shown.AddComponent<Image>();
        shown.AddComponent<PanelTransition>();
        if (c.shownBeforeTheFirstFrame) {
            fresh.RunFrame(kFrame);
        } else {
            // Two frames pass while the panel is hidden; it is then shown and hidden again with no
            // frame between, so no frame ever ran with it open.
            shown.SetActive(false);
            fresh.RunFrame(kFrame);
            fresh.RunFrame(kFrame);
            shown.SetActive(true);
        }
        shown.SetActive(false);
        EXPECT_TRUE(LayOutClosingUI(fresh, nullptr).empty());
    }
}

}  // namespace

namespace {

TEST_F(PanelTransitionTest, WithoutAZoomedElementThePanelsOwnDimmingOnlyFadesWhileEverythingInItZooms) {
    transition.Zoomed = {};
    // Moves the button's centre to 460. Zoomed about the panel's centre it lands on 440, whereas
    // about the window's own centre it would stay at 460, so the two can be told apart.
    window.GetComponent<RectTransform>()->Position = {100, 0};  // off the panel's centre
    Frame();
    panel.SetActive(true);
    // Copies the look, because the next call to Laid replaces the list it came from.
    const PlacementLook dimming = Laid(panel)->look;
    EXPECT_FLOAT_EQ(dimming.scale, 1);
    EXPECT_FLOAT_EQ(dimming.opacity, 0);
    const UIPlacement* button = Laid(ok.Owner());
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->look.scale, 0.8f);
    const Rect drawn = button->look.Apply(button->screenRect);
    EXPECT_NEAR(drawn.Center().x, 360 + 0.8f * 100, 1e-3f) << "about the panel's centre";
}

}  // namespace
