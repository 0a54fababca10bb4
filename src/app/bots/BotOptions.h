#pragma once
// The bots' options on the game program's command line (docs/bots.md).

#include "engine/runner/Options.h"

#include <optional>
#include <string>

namespace Bots {

struct BotOptions {
    /// patient or idle; empty: no bot. Headless runs only; --seconds is then the clock time of the
    /// run, the bot's time away included.
    std::string bot;
    bool watchesAds = false;                         // --bot-ads on|off
    std::string csvPath;                             // the balance log
    std::optional<double> playSeconds, awaySeconds;  // --bot-leave PLAY AWAY; default: the bot's own
    double reportEvery = 0;                          // seconds of clock time between report lines; 0: none
};

/// Takes one of the bots' options into options (see Engine::ProgramOption).
Engine::OptionTaken TakeBotOption(const std::string& name, const Engine::OptionValue& value, std::string& error,
                                  BotOptions& options);

/// The lines of --help that describe the bots' options, each ending in a line break.
std::string BotOptionsHelp();

}  // namespace Bots
