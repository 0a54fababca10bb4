// The game program: a window for players, headless for tests, simulations and screenshots.
#include "app/bots/BotOptions.h"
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

namespace {

std::string ProgramHelp() {
    return "Usage: tarnbolt [options]\n"
           "\n"
           "Runs the game in a window, or headless for tests, simulations and screenshots.\n"
           "\n" +
           Engine::OptionsHelp() + Bots::BotOptionsHelp() +
           R"(  --help                show this text

At the end of a headless run, and when the window is closed, the game gets the application pause
notification first, as a phone app sent to the background does, so progress is saved. Ctrl+C
(SIGINT) and SIGTERM end either kind of run the same way, with exit status 0. Purchases save too,
at most once every 30 seconds of game time.
)";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    Bots::BotOptions botOptions;
    // The callback fills botOptions through a reference, so botOptions has to be declared before
    // the parse and outlive it.
    auto options = Engine::ParseOptions(
        arguments, error, [&botOptions](const std::string& name, const Engine::OptionValue& value, std::string& why) {
            return Bots::TakeBotOption(name, value, why, botOptions);
        });
    // Checked once parsing is done, so --bot and --headless may come in either order. Clearing
    // options sends this case through the same message and exit status 2 as a failed parse.
    if (options && !botOptions.bot.empty() && !options->headless) {
        error = "--bot plays headless runs only: add --headless";
        options.reset();
    }
    if (!options) {
        std::fprintf(stderr, "tarnbolt: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::cout << ProgramHelp();
        return 0;
    }
    // Without a bot the engine gets no per-frame callback, and the seconds stay as they were
    // given.
    if (botOptions.bot.empty()) return Engine::RunProgram(*options);

    std::optional<Bots::BotSettings> bot = Bots::BotNamed(botOptions.bot);
    if (!bot) {
        std::fprintf(stderr, "tarnbolt: --bot is patient or idle, not '%s'\n", botOptions.bot.c_str());
        return 2;
    }
    bot->watchesAds = botOptions.watchesAds;
    // Only a value that was given replaces the bot's own, so a play time of 0 differs from no
    // option at all: it means no leaves.
    if (botOptions.playSeconds) bot->playSeconds = *botOptions.playSeconds;
    if (botOptions.awaySeconds) bot->awaySeconds = *botOptions.awaySeconds;
    try {
        // The seconds asked for are clock time, but frames count play time, so the leaves are
        // taken out here, after the overrides above. With patient's 3600 s of play and 900 s away,
        // 9000 s is exactly two cycles; the last leave must still happen, which gives 3600 + 3601
        // = 7201 s of play.
        options->seconds = Bots::PlayedSecondsFor(options->seconds, *bot);
        // Needs the converted seconds, because the closing report line is due at the last frame's
        // game time. The callback below holds run by reference, so run must live until RunProgram
        // returns.
        Bots::BotRun run({.bot = *bot,
                          .csvPath = botOptions.csvPath,
                          .reportEvery = botOptions.reportEvery,
                          .playedSeconds = options->seconds});
        return Engine::RunProgram(*options,
                                  [&run](Engine::Scene& scene, double time) { run.BeforeFrame(scene, time); });
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tarnbolt: %s\n", failure.what());
        return 1;
    }
}
