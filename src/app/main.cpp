// The game program: a window for players, headless for tests, simulations and screenshots.
#include "app/bots/BotRun.h"
#include "app/bots/BotSettings.h"
#include "engine/runner/Options.h"
#include "engine/runner/Program.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = Engine::ParseOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tarnbolt: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::cout << Engine::OptionsHelp();
        return 0;
    }
    // Without a bot the program runs with no frame callback, and the bot options go unused.
    if (options->bot.empty()) return Engine::RunProgram(*options);

    std::optional<Bots::BotSettings> bot = Bots::BotNamed(options->bot);
    if (!bot) {
        std::fprintf(stderr, "tarnbolt: --bot is patient or idle, not '%s'\n", options->bot.c_str());
        return 2;
    }
    bot->watchesAds = options->botWatchesAds;
    // An option that was given replaces the named bot's value even when it is 0, and 0 seconds of
    // play turns the leaves off.
    if (options->botPlaySeconds) bot->playSeconds = *options->botPlaySeconds;
    if (options->botAwaySeconds) bot->awaySeconds = *options->botAwaySeconds;
    try {
        // This must follow the overrides, which set the cycle length, and precede BotRun, which
        // needs the converted length for its closing report line. For the patient bot 9000 clock
        // seconds become 7201 played ones: 3600 for the first cycle, then 3601 so that the second
        // leave still happens.
        options->seconds = Bots::PlayedSecondsFor(options->seconds, *bot);
        Bots::BotRun run({.bot = *bot,
                          .csvPath = options->botCsv,
                          .reportEvery = options->botReportEvery,
                          .playedSeconds = options->seconds});
        // The callback holds a reference to run, which stays alive because RunProgram returns
        // before the block ends.
        return Engine::RunProgram(*options,
                                  [&run](Engine::Scene& scene, double time) { run.BeforeFrame(scene, time); });
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tarnbolt: %s\n", failure.what());
        return 1;
    }
}
