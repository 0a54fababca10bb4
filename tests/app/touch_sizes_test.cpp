// Sizes a thumb and an eye need on a 720 × 1280 phone, read from the scene report of headless runs
// that open each panel through taps: every shown text at least 24 px high and every shown button at
// least 88 × 88 px on the design canvas (headless screens are the design canvas, pixel for pixel).
#include "app/ReportedScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ReportedScreens;

constexpr double kMinTextPixels = 24;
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
            const double pixels = (*label)["FontSize"].get<double>() * layout["pixelsPerUnit"].get<double>();
            if (pixels < kMinTextPixels)
                faults.push_back(path + ": text \"" + (*label)["Text"].get<std::string>() + "\" " +
                                 std::to_string(pixels) + " px high");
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
