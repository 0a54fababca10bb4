#pragma once
// The game program's command line.

#include "engine/ui/SafeArea.h"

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
    bool verbose = false;     // the terminal shows every log line, not only the warnings
    // Headless: a bot plays (src/app/bots, docs/bots.md). --seconds is then the clock time of the
    // run, the bot's time away included.
    std::string bot;             // patient or idle; empty: no bot
    bool botWatchesAds = false;  // --bot-ads on|off
    std::string botCsv;          // the balance log
    std::optional<double> botPlaySeconds, botAwaySeconds;  // --bot-leave PLAY AWAY; default: the bot's own
    double botReportEvery = 0;   // seconds of clock time between report lines; 0: none
};

/// Parses the arguments; on a bad one, returns nothing and sets error to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

/// The text of --help.
std::string OptionsHelp();

}  // namespace Engine
