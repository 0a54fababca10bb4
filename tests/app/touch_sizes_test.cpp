// Sizes a thumb and an eye need on a 720 × 1280 phone, read from the scene report of headless runs
// that open each panel through taps: every shown text at least 24 px high, inside a box at least one
// line high, and every shown button at least 88 × 88 px on the design canvas (headless screens are the
// design canvas, pixel for pixel).
#include "app/ReportedScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ReportedScreens;

// A text's height is the pixel size of the font it is drawn in, the size phone guidelines mean. The
// report gives a label's line height on screen (FontSize × pixelsPerUnit); the painter draws it in
// DejaVu Sans, whose line spacing is 1.17 times its pixel size.
constexpr double kMinTextPixels = 24;
constexpr double kLineSpacingPerFontPixel = 1.17;
constexpr double kMinTouchPixels = 88;

/// Every shown text below the minimum height and every shown button below the minimum size, one line each.
std::vector<std::string> TooSmall(const Json& report) {
    std::vector<std::string> faults;
    for (const Json& object : report["objects"]) {
        if (!object["active"] || !object.contains("layout")) continue;
        const Json& layout = object["layout"];
        if (VisiblePart(layout).Empty()) continue;
        const std::string path = object["path"];
        if (const Json* label = ComponentOf(object, "Label"); label && HasText(*label)) {
            const double lineHeight = (*label)["FontSize"].get<double>() * layout["pixelsPerUnit"].get<double>();
            const double pixels = lineHeight / kLineSpacingPerFontPixel;
            const std::string text = (*label)["Text"];
            if (pixels < kMinTextPixels)
                faults.push_back(path + ": text \"" + text + "\" " + std::to_string(pixels) + " px high");
            // Half a pixel for the rounding of the rectangles in the report.
            if (const double boxHeight = BoxOf(layout["rect"]).height; boxHeight + 0.5 < lineHeight)
                faults.push_back(path + ": text \"" + text + "\" needs " + std::to_string(lineHeight) +
                                 " px, its box is " + std::to_string(boxHeight) + " px high");
        }
        if (ComponentOf(object, "Button")) {
            const Box rect = BoxOf(layout["rect"]);
            if (rect.width < kMinTouchPixels || rect.height < kMinTouchPixels)
                faults.push_back(path + ": button " + std::to_string(rect.width) + " x " + std::to_string(rect.height) +
                                 " px");
        }
    }
    return faults;
}

class TouchSizes : public ::testing::TestWithParam<Screen> {};

TEST_P(TouchSizes, EveryShownTextAndButtonIsLargeEnough) {
    const Screen& screen = GetParam();
    Player player("sizes-" + TestName(screen));
    Json report;
    const std::string failed = player.Reach(screen, "", report);
    ASSERT_EQ(failed, "");
    std::string faults;
    for (const std::string& fault : TooSmall(report)) faults += "\n  " + fault;
    EXPECT_EQ(faults, "") << "on " << screen.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchSizes, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) { return TestName(param.param); });

}  // namespace
