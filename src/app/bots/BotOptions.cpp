/*
 * Matches one option name, pulls its values through the callback and stores them in BotOptions. A
 * name that is not a bot option gives No and takes no value, which the caller can tell apart from
 * Refused, a known option with a missing or bad value.
 */
#include "app/bots/BotOptions.h"

namespace Bots {

Engine::OptionTaken TakeBotOption(const std::string& name, const Engine::OptionValue& value, std::string& error,
                                  BotOptions& options) {
    using Engine::OptionTaken;
    std::string text;
    if (name == "--bot") {
        if (!value(options.bot)) return OptionTaken::Refused;
    } else if (name == "--bot-ads") {
        if (!value(text)) return OptionTaken::Refused;
        if (text != "on" && text != "off") {
            error = "--bot-ads is on or off, not '" + text + "'";
            return OptionTaken::Refused;
        }
        options.watchesAds = text == "on";
    } else if (name == "--bot-csv") {
        if (!value(options.csvPath)) return OptionTaken::Refused;
    } else if (name == "--bot-leave") {
        std::string away;
        double play = 0, awaySeconds = 0;
        // Both values are taken before either is parsed, so the error can quote the pair.
        if (!value(text) || !value(away)) return OptionTaken::Refused;
        // Parsing into locals keeps a refused pair from being half stored: "600 -1" leaves both
        // settings as they were.
        if (!Engine::ParseOptionNumber(text, play) || !Engine::ParseOptionNumber(away, awaySeconds) || play < 0 || awaySeconds < 0 ||
            play > Engine::kMostRunSeconds || awaySeconds > Engine::kMostRunSeconds) {
            error = "--bot-leave needs two numbers of seconds from 0 to 1000000000, not '" + text + " " + away + "'";
            return OptionTaken::Refused;
        }
        // A stored 0 differs from an unset value: it turns leaving off, while unset keeps the
        // bot's own habit.
        options.playSeconds = play;
        options.awaySeconds = awaySeconds;
    } else if (name == "--bot-report") {
        if (!value(text)) return OptionTaken::Refused;
        // Zero is refused although it is the default, so reports are turned off by leaving the
        // option out.
        if (!Engine::ParseOptionNumber(text, options.reportEvery) || options.reportEvery <= 0) {
            error = "--bot-report needs a number of seconds above 0, not '" + text + "'";
            return OptionTaken::Refused;
        }
    } else {
        return OptionTaken::No;
    }
    return OptionTaken::Yes;
}

std::string BotOptionsHelp() {
    // Raw text: indentation and line breaks print as typed, and the break before the closing mark
    // ends the last line.
    return R"(  --bot NAME            headless: a bot plays, patient (buys and presses) or idle (only buys); see
                        docs/bots.md. --seconds is then the clock time, time away included
  --bot-ads on|off      whether the bot watches advertisements (default off)
  --bot-csv FILE        the bot's balance log
  --bot-leave PLAY AWAY the bot leaves after PLAY seconds of play for AWAY seconds (PLAY 0: never)
  --bot-report S        print resident memory, objects, waiting routines and save size every S
                        seconds of clock time
)";
}

}  // namespace Bots
