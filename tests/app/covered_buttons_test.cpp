// What a player can press on each screen, read from the scene report of headless runs that open each
// panel through taps, on a plain screen and on a phone's (a notch and a home bar, `--safe-area phone`):
// no button is covered by anything drawn over it (a text, a picture, the advertising banner), no
// text in the world (a tank's name, a hangar's sign) lies under a screen canvas or the guide's hint,
// and every button and every picture of a panel lies wholly on the screen inside the safe area. A
// full-screen backdrop takes its whole screen out of play: what is under a panel's dimming is meant
// to be covered.
#include "app/ReportedScreens.h"

#include "engine/ui/SafeArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace ReportedScreens;

/// Overlaps thinner than this are edges that touch, not covers.
constexpr double kTouchingPixels = 0.5;

struct Element {
    std::string path;
    int drawOrder;
    Box rect, visible;
    bool button, draws, world, backdrop;
    bool text = false;
};

std::vector<Element> ShownElements(const Json& report) {
    std::vector<Element> elements;
    for (const Json& object : report["objects"]) {
        if (!object["active"] || !object.contains("layout")) continue;
        const Json& layout = object["layout"];
        Element element{object["path"], layout["drawOrder"], BoxOf(layout["rect"]), VisiblePart(layout), false,
                        false, layout["worldSpace"], false};
        if (element.visible.Empty()) continue;
        const Json* label = ComponentOf(object, "Label");
        element.button = ComponentOf(object, "Button") != nullptr;
        element.text = label && HasText(*label);
        element.draws = ComponentOf(object, "Image") || ComponentOf(object, "Slider") || element.text;
        element.backdrop = ComponentOf(object, "Image") && element.visible.width >= kScreenWidth &&
                           element.visible.height >= kScreenHeight;
        if (layout.contains("clip")) element.rect = Overlap(element.rect, BoxOf(layout["clip"]));
        elements.push_back(element);
    }
    return elements;
}

bool Inside(const std::string& path, const std::string& ancestor) { return path.rfind(ancestor + "/", 0) == 0; }

/// What a text in the world (a tank's name, a hangar's sign) is checked against: the screen's canvases
/// and the guide's hint, which stay over the row until the player acts. A hit's rising text or a
/// celebration passes over it in a moment.
bool StaysOverTheRow(const Element& element) {
    return !element.world || element.path.find("/GuideHint") != std::string::npos;
}

/// A caption or title of a button: the button's own check covers it.
bool InsideAButton(const Element& element, const std::vector<Element>& elements) {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const Element& other) { return other.button && Inside(element.path, other.path); });
}

/// The object at the top of the scene the element stands under: its canvas, or its hangar's row.
std::string Root(const std::string& path) { return path.substr(0, path.find('/')); }

std::string Describe(const Box& box) {
    return "(" + std::to_string(int(box.x)) + ", " + std::to_string(int(box.y)) + ", " + std::to_string(int(box.width)) +
           " x " + std::to_string(int(box.height)) + ")";
}

/// One line for each button covered by an element drawn over it (its own caption and marks aside) or
/// reaching out of the safe area, for each picture or text of a screen canvas that does, or that
/// another canvas (the advertising banner) draws over, and for each text in the world (not a
/// button's) that a screen canvas or the guide's hint draws over.
std::vector<std::string> Faults(const Json& report, const Engine::SafeAreaInsets& insets) {
    const std::vector<Element> elements = ShownElements(report);
    int lastBackdrop = -1;
    for (const Element& element : elements)
        if (element.backdrop) lastBackdrop = std::max(lastBackdrop, element.drawOrder);
    const Box safe{0, insets.top, kScreenWidth, kScreenHeight - insets.top - insets.bottom};

    std::vector<std::string> faults;
    for (const Element& element : elements) {
        if (element.drawOrder < lastBackdrop || element.backdrop) continue;
        const Box inSafe = Overlap(element.rect, safe);
        const bool outside = inSafe.width < element.rect.width - kTouchingPixels ||
                             inSafe.height < element.rect.height - kTouchingPixels;
        if (outside && (element.button || (element.draws && !element.world)))
            faults.push_back(element.path + " " + Describe(element.rect) + " reaches out of the safe area");
        const bool worldText = element.world && element.text && !InsideAButton(element, elements);
        if (!element.button && !worldText && (!element.draws || element.world)) continue;
        for (const Element& above : elements) {
            if (above.drawOrder <= element.drawOrder || !above.draws || Inside(above.path, element.path)) continue;
            if (!element.button && !worldText && Root(above.path) == Root(element.path)) continue;
            if (worldText && !element.button && !StaysOverTheRow(above)) continue;
            const Box covered = Overlap(element.visible, above.visible);
            if (covered.width > kTouchingPixels && covered.height > kTouchingPixels)
                faults.push_back(element.path + " is covered by " + above.path + " at " + Describe(covered));
        }
    }
    return faults;
}

class CoveredButtons : public ::testing::TestWithParam<std::tuple<Screen, bool>> {};

TEST_P(CoveredButtons, NothingPressableIsCoveredOrOutOfTheSafeArea) {
    const auto& [screen, phone] = GetParam();
    Player player("covers-" + TestName(screen) + (phone ? "-phone" : ""));
    Json report;
    const std::string failed = player.Reach(screen, phone ? "--safe-area phone" : "", report);
    ASSERT_EQ(failed, "");
    std::string faults;
    for (const std::string& fault : Faults(report, phone ? Engine::kPhoneSafeArea : Engine::SafeAreaInsets{}))
        faults += "\n  " + fault;
    EXPECT_EQ(faults, "") << "on " << screen.name << (phone ? " with a phone's safe area" : "");
}

INSTANTIATE_TEST_SUITE_P(Screens, CoveredButtons, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Screen, bool>>& param) {
                             return TestName(std::get<0>(param.param)) + (std::get<1>(param.param) ? "_phone" : "");
                         });

}  // namespace
