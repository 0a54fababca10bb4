// The bots' options read beside the engine's on one command line.
#include "app/bots/BotOptions.h"
#include "engine/runner/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Passes one argument list to the engine's parser together with a callback that offers options to
// the bots, and gathers both results and the error text in one value. One test mixes the two kinds
// of option and checks where each value lands; the other expects bad input to yield no engine
// options and an exact message.
struct Parsed {
    std::optional<Engine::Options> engine;
    Bots::BotOptions bots;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& arguments) {
    Parsed parsed;
    // The callback writes the bots' options into the captured result while this call runs; the
    // returned optional is empty when the line is refused.
    parsed.engine =
        Engine::ParseOptions(arguments, parsed.error,
                             [&parsed](const std::string& name, const Engine::OptionValue& value, std::string& why) {
                                 return Bots::TakeBotOption(name, value, why, parsed.bots);
                             });
    return parsed;
}

TEST(BotOptions, AreReadAmongTheEnginesOptions) {
    const Parsed parsed = Parse({"--headless", "--bot", "idle", "--seconds", "60", "--bot-ads", "on", "--bot-csv",
                                 "b.csv", "--bot-leave", "600", "3600", "--bot-report", "30", "--seed", "7"});
    // Ends the test on a refused line, because the checks below dereference the optional.
    ASSERT_TRUE(parsed.engine) << parsed.error;
    EXPECT_TRUE(parsed.engine->headless);
    EXPECT_EQ(parsed.engine->seconds, 60);
    EXPECT_EQ(*parsed.engine->seed, 7u);
    EXPECT_EQ(parsed.bots.bot, "idle");
    EXPECT_TRUE(parsed.bots.watchesAds);
    EXPECT_EQ(parsed.bots.csvPath, "b.csv");
    // The option takes two values in order: 600 is the play time, 3600 the time away.
    EXPECT_EQ(*parsed.bots.playSeconds, 600);
    EXPECT_EQ(*parsed.bots.awaySeconds, 3600);
    EXPECT_EQ(parsed.bots.reportEvery, 30);
}

TEST(BotOptions, RefuseBadValuesWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Messages are compared whole, so a rewording must be made here too. Two values are quoted
    // joined by a space, as in '1 x', while a lone 5 counts as a missing value.
    for (const Case& c : std::vector<Case>{
             {{"--bot-ads", "maybe"}, "--bot-ads is on or off, not 'maybe'"},
             {{"--bot-leave", "1", "x"}, "--bot-leave needs two numbers of seconds from 0 to 1000000000, not '1 x'"},
             {{"--bot-leave", "-1", "5"}, "--bot-leave needs two numbers of seconds from 0 to 1000000000, not '-1 5'"},
             {{"--bot-leave", "5"}, "--bot-leave needs a value"},
             {{"--bot-report", "0"}, "--bot-report needs a number of seconds above 0, not '0'"},
             {{"--bot-csv"}, "--bot-csv needs a value"},
             // An option neither the engine nor the bots know is still refused.
             {{"--bot-speed", "2"}, "unknown option '--bot-speed' (see --help)"},
         }) {
        const Parsed parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.engine) << c.message;
        EXPECT_EQ(parsed.error, c.message);
    }
}

}  // namespace
