#pragma once
// The screens of the game reached in headless runs through taps, each read back from the scene report
// (`--report`, whose `layout` gives every shown element's rectangle in screen pixels). Headless
// screens are the 720 × 1280 design canvas, pixel for pixel.

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace ReportedScreens {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double kScreenWidth = 720, kScreenHeight = 1280;

struct Box {
    double x, y, width, height;

    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
};

inline Box BoxOf(const Json& rect) { return {rect[0], rect[1], rect[2], rect[3]}; }

inline Box Overlap(const Box& a, const Box& b) {
    const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const double right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

/// The part of an element a player can see: on the screen and inside its scroll area.
inline Box VisiblePart(const Json& layout) {
    Box visible = Overlap(BoxOf(layout["rect"]), {0, 0, kScreenWidth, kScreenHeight});
    if (layout.contains("clip")) visible = Overlap(visible, BoxOf(layout["clip"]));
    return visible;
}

inline const Json* ComponentOf(const Json& object, const std::string& type) {
    for (const Json& component : object["components"])
        if (component["type"] == type) return &component["fields"];
    return nullptr;
}

inline bool HasText(const Json& label) {
    const std::string text = label["Text"];
    return text.find_first_not_of(" ") != std::string::npos;
}

inline const Json* Find(const Json& report, const std::string& path) {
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

inline void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// A fresh game: the first hangar costs 100 of the 1 K, is built 5 s after its purchase, and its
// first tank costs less than what is left.
inline const Screen kScreens[] = {
    {"a fresh start", "", 4, "HangarSpawnPoint/Hangar/BuyHangarButton"},
    {"a hangar under construction", "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n", 5,
     "HangarSpawnPoint/Hangar/BuildView/SkipButton"},
    {"a built hangar with its tank",
     "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n"
     "9 tap HangarSpawnPoint/Hangar/PreviewTankButton\n"
     "9.5 tap HangarSpawnPoint/Hangar/Preview/Panel/BuyTankButton\n",
     12, "HangarSpawnPoint/Hangar/UpgrateTankButton"},
    {"the settings panel", "3 tap Canvas/SettingsButton\n", 4, "Canvas/SettingPanel"},
    {"the statistics panel", "3 tap Canvas/SettingsButton\n3.5 tap Canvas/SettingPanel/StatisticsButton\n", 4.5,
     "Canvas/StatisticsPanel"},
    {"the number key", "3 tap Canvas/SettingsButton\n3.5 tap Canvas/SettingPanel/NotationKeyButton\n", 4.5,
     "KeyCanvas/NotationKeyPanel"},
    {"the truck panel", "3 tap ScreenButtons/BoostButtons/OpenTruckPanelButton\n", 4,
     "ScreenButtons/TargetDriverPanel"},
    {"the tank preview",
     "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n"
     "9 tap HangarSpawnPoint/Hangar/PreviewTankButton\n",
     10, "HangarSpawnPoint/Hangar/Preview/Panel"},
    // With a target type owned the guide points at the preview's buy button, under the tank's name.
    {"the tank preview with a target type owned",
     "3 tap HangarSpawnPoint/Hangar/BuyHangarButton\n"
     "9 tap HangarSpawnPoint/Hangar/ShowTargetsButton\n"
     "9.5 tap ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot/BuyButton\n"
     "10 tap ShopCanvas/TargetShop/Panel/Window/CloseButton\n"
     "11 tap HangarSpawnPoint/Hangar/PreviewTankButton\n",
     12, "HangarSpawnPoint/Hangar/Preview/Panel/BuyTankButton/GuideHint/Arrow"},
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
    {"a floating text over a hit", "", 47, "FloatingText/Line", "--bot patient --seed 5"},
    {"the truck at the first hangar", "", 40, "Truck/Load", "--bot patient --seed 5"},
    {"the offline panel", "", 4, "OfflineCanvas/OfflinePanel", "--now 2026-12-22T12:00:00",
     "--now 2026-12-22T10:00:00"},
};

inline std::string TestName(const Screen& screen) {
    std::string name = screen.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

/// Plays screens headless, each on a data folder of its own.
class Player {
public:
    explicit Player(const std::string& name)
        : folder_(fs::temp_directory_path() / ("tarnbolt-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~Player() { fs::remove_all(folder_); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// Reaches the screen with the extra `options` and reads its scene report into `report`; what
    /// went wrong when it could not (a failed run, or the screen's element not shown), else "".
    std::string Reach(const Screen& screen, const std::string& options, Json& report) {
        if (screen.earlierRun) {
            if (std::string failed = Run(std::string("--seconds 4 ") + screen.earlierRun + " " + options);
                !failed.empty())
                return failed;
        }
        std::ofstream(folder_ / "taps.txt") << screen.script;
        if (std::string failed = Run("--seconds " + std::to_string(screen.seconds) + " --script " +
                                     (folder_ / "taps.txt").string() + " --report " +
                                     (folder_ / "report.json").string() + " " + screen.options + " " + options);
            !failed.empty())
            return failed;
        std::ifstream in(folder_ / "report.json");
        report = Json::parse(in);
        const Json* shown = Find(report, screen.shown);
        if (!shown) return std::string(screen.shown) + " is not in the report";
        if (!(*shown)["active"]) return std::string(screen.shown) + " is not shown: the taps did not reach it";
        return "";
    }

private:
    /// Runs the game headless on the folder; the output when it fails.
    std::string Run(const std::string& arguments) {
        const std::string log = (folder_ / "output.txt").string();
        const std::string command = std::string(TARNBOLT_BINARY_DIR) + "/bin/tarnbolt --headless --data-dir " +
                                    folder_.string() + " " + arguments + " >" + log + " 2>&1";
        if (std::system(command.c_str()) == 0) return "";
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return "tarnbolt " + arguments + " failed:\n" + text.str();
    }

    fs::path folder_;
};

}  // namespace ReportedScreens
