// Sizes a thumb and an eye need on a 720 × 1280 phone, read from the scene report of headless runs
// that open each panel through taps: every shown text at least 24 px high, inside a box at least one
// line high, and every shown button at least 88 × 88 px on the design canvas (headless screens are the
// design canvas, pixel for pixel).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A text's height is the pixel size of the font it is drawn in, the size phone guidelines mean. The
// report gives a label's line height on screen (FontSize × pixelsPerUnit); the painter draws it in
// DejaVu Sans, whose line spacing is 1.17 times its pixel size.
constexpr double kMinTextPixels = 24;
constexpr double kLineSpacingPerFontPixel = 1.17;
constexpr double kMinTouchPixels = 88;
constexpr double kScreenWidth = 720, kScreenHeight = 1280;

struct Box {
    double x, y, width, height;
};

Box BoxOf(const Json& rect) { return {rect[0], rect[1], rect[2], rect[3]}; }

Box Overlap(const Box& a, const Box& b) {
    const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

/// The part of an element a player can see: on the screen and inside its scroll area.
Box VisiblePart(const Json& layout) {
    Box visible = Overlap(BoxOf(layout["rect"]), {0, 0, kScreenWidth, kScreenHeight});
    if (layout.contains("clip")) visible = Overlap(visible, BoxOf(layout["clip"]));
    return visible;
}

const Json* ComponentOf(const Json& object, const std::string& type) {
    for (const Json& component : object["components"])
        if (component["type"] == type) return &component["fields"];
    return nullptr;
}

bool HasText(const Json& label) {
    const std::string text = label["Text"];
    return text.find_first_not_of(" ") != std::string::npos;
}

/// Every shown text below the minimum height and every shown button below the minimum size, one line each.
std::vector<std::string> TooSmall(const Json& report) {
    std::vector<std::string> faults;
    for (const Json& object : report["objects"]) {
        if (!object["active"] || !object.contains("layout")) continue;
        const Json& layout = object["layout"];
        const Box visible = VisiblePart(layout);
        if (visible.width <= 0 || visible.height <= 0) continue;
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

const Json* Find(const Json& report, const std::string& path) {
    for (const Json& object : report["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

struct Screen {
    const char* name;
    /// Input script lines (docs/input-script.md).
    const char* script;
    double seconds;
    /// An element that shows only when the screen was reached: the taps did what they were meant to.
    const char* shown;
    const char* options = "";
    /// A run before, on the same data folder: to leave the game and come back to it later.
    const char* earlierRun = nullptr;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// A fresh game: the first hangar costs 100 of the 1 K, is built 5 s after its purchase, and its
// first tank costs less than what is left.
const Screen kScreens[] = {
    {"a fresh start", "", 4, "HangarSpawnPoint/Hangar/BuyHangarButton"},
    {"a hangar under construction", "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n", 5,
     "HangarSpawnPoint/Hangar/BuildView/SkipButton"},
    {"a built hangar with its tank",
     "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n"
     "9 tap HangarSpawnPoint/Hangar/PreviewTankButton\n"
     "9.5 tap HangarSpawnPoint/Hangar/Preview/Panel/BuyTankButton\n",
     12, "HangarSpawnPoint/Hangar/UpgrateTankButton"},
    {"the settings panel", "3 tap Canvas/SettingsButton\n", 4, "Canvas/SettingPanel"},
    {"the truck panel", "3 tap ScreenButtons/BoostButtons/OpenTruckPanelButton\n", 4,
     "ScreenButtons/TargetDriverPanel"},
    {"the tank preview",
     "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n"
     "9 tap HangarSpawnPoint/Hangar/PreviewTankButton\n",
     10, "HangarSpawnPoint/Hangar/Preview/Panel"},
    {"the hangar info panel",
     "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n"
     "9 tap HangarSpawnPoint/Hangar/HangarInfoButton\n",
     10, "UpgradeCanvas/HangarInfoPanel"},
    {"the target shop",
     "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n"
     "9 tap HangarSpawnPoint/Hangar/ShowTargetsButton\n",
     10, "ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot"},
    {"the tank panel",
     "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n"
     "9 tap HangarSpawnPoint/Hangar/PreviewTankButton\n"
     "9.5 tap HangarSpawnPoint/Hangar/Preview/Panel/BuyTankButton\n"
     "10 tap HangarSpawnPoint/Hangar/UpgrateTankButton\n",
     11, "UpgradeCanvas/TankSettingPanel"},
    // The advertising network has an advertisement ready some seconds after the start.
    {"a rewarded advertisement", "6 tap ScreenButtons/BoostButtons/X2MoneyButton\n", 7,
     "AdNetwork/AdCanvas/Advertisement", "--ads on"},
    // The patient bot's game at moments when a hit's floating text rises over the first hangar and
    // when the truck stands at it with its load.
    {"a floating text over a hit", "", 50, "FloatingText/Line", "--bot patient --seed 5"},
    {"the truck at the first hangar", "", 40, "Truck/Load", "--bot patient --seed 5"},
    {"the offline panel", "", 4, "OfflineCanvas/OfflinePanel", "--now 2026-12-22T12:00:00",
     "--now 2026-12-22T10:00:00"},
};

class TouchSizes : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tarnbolt-sizes-" + std::to_string(::getpid()) + "-" + std::to_string(&GetParam() - kScreens));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    /// Runs the game headless on the folder; the output when it fails.
    std::string Run(const std::string& arguments) {
        const std::string log = (folder / "output.txt").string();
        const std::string command = std::string(TARNBOLT_BINARY_DIR) + "/bin/tarnbolt --headless --data-dir " +
                                    folder.string() + " " + arguments + " >" + log + " 2>&1";
        if (std::system(command.c_str()) == 0) return "";
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return "tarnbolt " + arguments + " failed:\n" + text.str();
    }

    fs::path folder;
};

TEST_P(TouchSizes, EveryShownTextAndButtonIsLargeEnough) {
    const Screen& screen = GetParam();
    if (screen.earlierRun) {
        const std::string failed = Run(std::string("--seconds 4 ") + screen.earlierRun);
        ASSERT_EQ(failed, "");
    }
    std::ofstream(folder / "taps.txt") << screen.script;
    const std::string failed =
        Run("--seconds " + std::to_string(screen.seconds) + " --script " + (folder / "taps.txt").string() +
            " --report " + (folder / "report.json").string() + " " + screen.options);
    ASSERT_EQ(failed, "");
    std::ifstream in(folder / "report.json");
    const Json report = Json::parse(in);

    const Json* shown = Find(report, screen.shown);
    ASSERT_NE(shown, nullptr) << screen.shown;
    ASSERT_TRUE((*shown)["active"]) << screen.shown << " is not shown: the taps did not reach it";
    std::string faults;
    for (const std::string& fault : TooSmall(report)) faults += "\n  " + fault;
    EXPECT_EQ(faults, "") << "on " << screen.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchSizes, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
