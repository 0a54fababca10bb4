// Elements that only show something let taps through to the screen area below them.
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace EngineTest;

namespace {

// Sits on the same object as the graphic under test and counts the presses that reach that object.
struct PressCounter : Component {
    int downs = 0;
    void OnPointerDown() override { ++downs; }
};

// One kind of element laid over the area. The function adds the graphic to the given object, and
// the flag says whether a tap on it should land on the area below.
struct OverlayCase {
    const char* name;
    std::function<Graphic&(GameObject&)> add;
    bool areaGetsTheTap;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.name; }

class ShowingElementOverArea : public UIScene, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(ShowingElementOverArea, TapGoesThroughUnlessTheElementCatchesTaps) {
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& area = Element("ShootArea", canvas, {}, {600, 600});
    // Zero alpha hides the area but does not stop it from taking taps, which the cases expecting a
    // press on it depend on.
    area.AddComponent<Image>().SetColor({0, 0, 0, 0});  // an invisible screen area
    auto& areaPresses = area.AddComponent<PressCounter>();
    GameObject& overlay = Element("Overlay", canvas, {}, {400, 60});  // drawn over the area
    GetParam().add(overlay);
    auto& overlayPresses = overlay.AddComponent<PressCounter>();

    // The screen's centre lies in both rectangles: the overlay spans 160 to 560 across and 610 to
    // 670 down.
    Tap({360, 640});
    // Exactly one of the two counters must move, so a tap delivered to both or to neither fails as
    // well.
    EXPECT_EQ(areaPresses.downs, GetParam().areaGetsTheTap ? 1 : 0);
    EXPECT_EQ(overlayPresses.downs, GetParam().areaGetsTheTap ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, ShowingElementOverArea,
    ::testing::Values(OverlayCase{"Slider", [](GameObject& o) -> Graphic& { return o.AddComponent<Slider>(); }, true},
                      OverlayCase{"Label", [](GameObject& o) -> Graphic& { return o.AddComponent<Label>(); }, true},
                      OverlayCase{"SliderThatCatchesTaps",
                                  [](GameObject& o) -> Graphic& {
                                      auto& slider = o.AddComponent<Slider>();
                                      // The plain slider above lets taps through, so catching them
                                      // has to be switched on here.
                                      slider.SetRaycastTarget(true);
                                      return slider;
                                  },
                                  false},
                      OverlayCase{"Image", [](GameObject& o) -> Graphic& { return o.AddComponent<Image>(); }, false},
                      OverlayCase{"BarImageThatLetsTapsThrough",
                                  [](GameObject& o) -> Graphic& {
                                      auto& bar = o.AddComponent<Image>();
                                      bar.SetFillAmount(0.3f);
                                      // The plain image above catches taps, so a bar made from one
                                      // has to opt out. Its fill ends at canvas x 280, left of the
                                      // tap at 360.
                                      bar.SetRaycastTarget(false);
                                      return bar;
                                  },
                                  true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
