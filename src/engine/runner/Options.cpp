/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * text for it. A chain of name comparisons picks the option, and a shared lambda takes the
 * argument after it as the value. A name the chain does not know goes to the program's callback,
 * which reads values through the same lambda. The first bad argument ends the pass with no result
 * and a message in error; a repeated engine option overwrites its earlier value.
 */
#include "engine/runner/Options.h"

#include "engine/core/FrameStepCeiling.h"

#include <charconv>
#include <cmath>

namespace Engine {

// May have written out even when it returns false: "12x" leaves 12 there, so callers must look at
// the result first.
bool ParseOptionNumber(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "12x" gives 2 used of 3 and fails.
        // It also accepts "inf" and "nan", which isfinite turns away.
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        // stod throws for a text without a number, an empty one included, and for a value outside
        // double's range.
        return false;
    }
}

namespace {

// Stricter than stod: from_chars takes no leading space or plus sign and ignores the locale. "30x"
// stops before the end and fails, and a number too large for long long comes back as an error.
bool ParseWhole(const std::string& text, long long& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The limits and defaults here are typed by hand, so a change to a check in ParseOptions or to a
// default in Options has to be repeated in this text.
std::string OptionsHelp() {
    return R"(  --headless            run without a window, at a fixed frame time, as fast as possible
  --seconds S           headless: seconds of game time to run (default 10, at most 1000000000)
  --seed N              seed of the random numbers (headless runs repeat with the same seed)
  --fps N               frames per second, 4 to 240 (default 60; 30 for a slower pace)
  --script FILE         headless: scripted input (taps, drags, pinches, back, pause, resume); see docs/input-script.md
  --report FILE         headless: write a JSON snapshot of the scene at the end
  --screenshot FILE     write a PNG of the last frame (with --headless, or when the window closes)
  --data-dir DIR        keep the save file and the log in DIR instead of the game's data folder
                        (~/.local/share/tarnbolt, or $XDG_DATA_HOME/tarnbolt)
  --verbose             show every line of the developer log on the terminal; without it the
                        terminal shows its warnings only, and the log file tarnbolt.log in the
                        data folder keeps every line
  --now TIME            start the clock at a local time, e.g. 2026-12-22T10:00:00
  --culture NAME        date and number texts of this culture, e.g. de_DE (default: from LC_ALL/LANG)
  --content DIR         content folder (default: the content folder beside bin/)
  --scene NAME          scene to load from the content folder (default main)
  --ads on|off          whether the platform supports advertisements (default on)
  --renderer NAME       window: auto (the default: the GPU when there is one, else plain software
                        drawing), gpu or software; the environment variable TARNBOLT_RENDERER
                        does the same
  --safe-area AREA      simulate a phone's notch and home bar: phone (88 at the top, 68 at the
                        bottom), TOP,BOTTOM in pixels of the 720 x 1280 design (each 0 to 320),
                        or none (the default). Panels and buttons fit inside; the window draws
                        the notch's black band and the home bar
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error,
                                    const ProgramOption& programOption) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Moves the loop's own index, so the loop does not meet the value again as an option. Any
        // text counts as a value: "--report --verbose" names a report file "--verbose". The
        // reference name stays on the option, so later messages still quote it.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (name == "--help" || name == "-h") {
            // Does not end the pass: a bad argument after it still refuses the whole line.
            options.help = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--verbose") {
            options.verbose = true;
        } else if (name == "--seconds") {
            if (!value(text)) return std::nullopt;
            // The parse has to come first: it rules out NaN, which would pass both range
            // comparisons.
            if (!ParseOptionNumber(text, options.seconds) || options.seconds < 0 || options.seconds > kMostRunSeconds) {
                error = "--seconds needs a number of seconds from 0 to 1000000000, not '" + text + "'";
                return std::nullopt;
            }
        } else if (name == "--seed") {
            long long seed = 0;
            if (!value(text)) return std::nullopt;
            // Read as long long so that the range is checked before narrowing: -1 is refused here,
            // where a plain cast would turn it into 4294967295.
            if (!ParseWhole(text, seed) || seed < 0 || seed > 4294967295LL) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
                return std::nullopt;
            }
            options.seed = static_cast<unsigned>(seed);
        } else if (name == "--fps") {
            long long fps = 0;
            if (!value(text)) return std::nullopt;
            // A slower rate would ask frames longer than one frame may cover.
            constexpr long long kSlowest = static_cast<long long>(1 / kMaxFrameStep);
            // The cast above drops any fraction, so a ceiling without a whole reciprocal must not
            // compile. A ceiling of 0.25 s gives 4, and 4 * 0.25 is 1; one of 0.3 s would give 3,
            // and 0.9 fails.
            static_assert(kSlowest * kMaxFrameStep == 1, "the slowest rate's frame is exactly the ceiling");
            if (!ParseWhole(text, fps) || fps < kSlowest || fps > 240) {
                error = "--fps needs a whole number from " + std::to_string(kSlowest) + " to 240, not '" + text + "'";
                return std::nullopt;
            }
            options.fps = static_cast<int>(fps);
        } else if (name == "--script") {
            if (!value(options.scriptPath)) return std::nullopt;
            if (options.scriptPath.empty()) {
                error = "--script needs a file, not an empty text";
                return std::nullopt;
            }
        } else if (name == "--report") {
            if (!value(options.reportPath)) return std::nullopt;
        } else if (name == "--screenshot") {
            if (!value(options.screenshotPath)) return std::nullopt;
        } else if (name == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
            // An empty folder would mean the default one: the player's real save.
            if (options.dataDir.empty()) {
                error = "--data-dir needs a folder, not an empty text";
                return std::nullopt;
            }
        } else if (name == "--now") {
            if (!value(options.now)) return std::nullopt;
        } else if (name == "--culture") {
            if (!value(options.culture)) return std::nullopt;
        } else if (name == "--content") {
            if (!value(options.contentDir)) return std::nullopt;
        } else if (name == "--scene") {
            if (!value(options.scene)) return std::nullopt;
        } else if (name == "--ads") {
            if (!value(options.ads)) return std::nullopt;
            // The field already holds the bad text at this point, but returning nothing drops the
            // half-filled options with it.
            if (options.ads != "on" && options.ads != "off") {
                error = "--ads is on or off, not '" + options.ads + "'";
                return std::nullopt;
            }
        } else if (name == "--renderer") {
            if (!value(options.renderer)) return std::nullopt;
            if (options.renderer != "auto" && options.renderer != "gpu" && options.renderer != "software") {
                error = "--renderer is auto, gpu or software, not '" + options.renderer + "'";
                return std::nullopt;
            }
        } else if (name == "--safe-area") {
            if (!value(text)) return std::nullopt;
            const auto insets = ParseSafeArea(text);
            if (!insets) {
                error = "--safe-area is phone, none or TOP,BOTTOM in design pixels from 0 to 320, not '" + text + "'";
                return std::nullopt;
            }
            options.safeArea = *insets;
        } else if (const OptionTaken taken = programOption ? programOption(name, value, error) : OptionTaken::No;
                   taken != OptionTaken::No) {
            // The callback runs only after every engine name has failed to match, so a program
            // cannot take over an engine option. Without a callback the answer is No and the name
            // is unknown. On Refused the message is the one the callback set.
            if (taken == OptionTaken::Refused) return std::nullopt;
        } else {
            error = "unknown option '" + name + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace Engine
