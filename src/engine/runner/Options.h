#pragma once
// The command line the engine reads: the run's kind, its clock, its files and its screen. The
// program adds options of its own (ProgramOption).

#include "engine/ui/SafeArea.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct Options {
    bool headless = false;
    double seconds = 10;       // headless: game time to run
    std::optional<unsigned> seed;
    std::string reportPath;    // headless: JSON snapshot of the scene at the end
    std::string scriptPath;    // headless: scripted input
    std::string screenshotPath;
    std::string dataDir;
    std::string now;           // local time the clock starts at, 2026-12-22T10:00:00
    std::string culture;
    std::string contentDir;    // default: the content folder beside bin/
    std::string scene = "main";
    std::string ads = "on";
    std::string renderer;      // window: auto, gpu or software; empty: TARNBOLT_RENDERER, else auto
    int fps = 60;
    SafeAreaInsets safeArea;  // window and headless: the phone's notch and home bar simulated
    bool help = false;
    bool verbose = false;  // the terminal shows every log line, not only the warnings
};

/// Reads the value that follows an option into out; false, with the error set, when there is none.
using OptionValue = std::function<bool(std::string& out)>;

enum class OptionTaken { No, Yes, Refused };

/// An option of the program's own, beside the engine's: Yes when name is one (its values read with
/// value), No when it is not, Refused with the error set when its value is bad.
using ProgramOption = std::function<OptionTaken(const std::string& name, const OptionValue& value, std::string& error)>;

/// The longest run, in seconds of game time, that an option may ask for: about 31 years, whose frames
/// at 240 a second still fit a frame counter many times over.
inline constexpr double kMostRunSeconds = 1e9;

/// Reads a whole text as a finite number ("12", "0.5", "1e3"); false for anything else. For the values
/// of the engine's options and of the program's own.
bool ParseOptionNumber(const std::string& text, double& out);

/// Parses the arguments, offering the program each one that is none of the engine's; on a bad one,
/// returns nothing and sets error to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error,
                                    const ProgramOption& programOption = {});

/// The lines of --help that describe the engine's options, each ending in a line break.
std::string OptionsHelp();

}  // namespace Engine
