// Scripted input: the text format, and the touches and events a script produces frame by frame.
#include "ui_test_support.h"

#include "engine/core/LogSinks.h"
#include "engine/headless/InputScript.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/ui/BackButton.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace EngineTest;

namespace {

// Plays input scripts into a UI scene and checks what game code sees of them. Run asks the script
// for the input due at each frame's game time, passes the pause and resume events it returns to
// the scene, then runs the frame, in which GestureReader records the touches with their frame
// numbers. The scene tests compare those records, or the clicks and warnings collected beside
// them, with what the script text asked for. The other tests run no frames: they check the
// parser's error texts and loading from disk.
struct Seen {
    long frame;
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

/// Reads the touches in its Update the way a camera controller does, and the pause notifications.
class GestureReader : public Component {
public:
    // One finger fills first alone. A second touch in the same frame goes to second, so entries of
    // the two lists pair up by index while both fingers are down together.
    void Update() override {
        for (int i = 0; i < Input::TouchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            (i == 0 ? first : second)
                .push_back({Time::FrameCount(), Input::TouchCount(), t.Phase, t.Position, t.DeltaPosition});
        }
        if (Input::TouchCount() == 2) {
            // The pinch measure of the camera controller: finger distance now and a frame ago.
            Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
            // Taking each finger's delta off its position gives where it was a frame ago. Summed
            // over a gesture the differences telescope: distances 100, 150, 300 add 50 and 150,
            // which is 200, the end distance minus the start distance.
            float before = ((a.Position - a.DeltaPosition) - (b.Position - b.DeltaPosition)).Magnitude();
            float now = (a.Position - b.Position).Magnitude();
            pinched += now - before;
        }
    }
    void OnApplicationPause(bool paused) override {
        // The frame number shows when the notice came: one sent between two frames carries the
        // number of the frame that ran last.
        pauses.push_back(std::string(paused ? "pause" : "resume") + "@" + std::to_string(Time::FrameCount()));
    }
    std::vector<Seen> first, second;
    float pinched = 0;
    std::vector<std::string> pauses;
};

class ScriptRun : public UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        reader = &CreateObject("reader").AddComponent<GestureReader>();
    }
    /// Runs frames at 60 per second the way the headless runner does.
    void Run(InputScript& script, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The time comes from the loop index, so index 30 gives 0.5 and is frame 31. Feeding
            // must come before Frame, since that same frame's Update reads the touches it puts in.
            for (ApplicationEvent e : script.Feed(scene, static_cast<double>(i) / 60.0))
                scene.SendApplicationPause(e == ApplicationEvent::Pause);
            Frame();
        }
    }
    GestureReader* reader = nullptr;
};

TEST_F(ScriptRun, DragGivesBeganThenMovesAlongTheLineThenEndedAtItsEnd) {
    InputScript script = InputScript::Parse(
        "# pan the row to the left\n"
        "\n"
        "0.5 drag 600 700 100 700 0.25   # a quarter second\n",
        "drag.txt");
    Run(script, 60);
    EXPECT_TRUE(script.Finished());

    const auto& seen = reader->first;
    ASSERT_GE(seen.size(), 3u);
    // Frame 31 has game time 0.5.
    EXPECT_EQ(seen.front().frame, 31);
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    EXPECT_EQ(seen.front().position, (Vector2{600, 700}));
    Vector2 travelled;
    // The loop leaves out the first and last entries, the Began and the Ended, so travelled adds
    // up the moves alone. Each of the 15 moves covers about 33.3 units and together they make the
    // whole -500, so the last move already reaches the end point.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, TouchPhase::Moved) << "frame " << seen[i].frame;
        EXPECT_EQ(seen[i].count, 1);
        EXPECT_LT(seen[i].delta.x, 0);
        EXPECT_EQ(seen[i].delta.y, 0);
        travelled += seen[i].delta;
    }
    // A quarter second at 60 frames per second: 15 moves, then the finger is lifted where it stopped.
    EXPECT_EQ(seen.size(), 17u);
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_EQ(seen.back().position, (Vector2{100, 700}));
    EXPECT_NEAR(travelled.x, -500, 1e-3f);
    EXPECT_TRUE(reader->second.empty());
}

TEST_F(ScriptRun, PinchMovesTwoFingersApartByTheDistanceChange) {
    // The fingers lie on a horizontal line, half the distance to either side of the centre: 360 -
    // 50 and 360 + 50 at the start, and 360 + 150 = 510 for the second finger at the end.
    InputScript script = InputScript::Parse("0 pinch 360 640 100 300 0.5\n", "pinch.txt");
    Run(script, 60);
    EXPECT_TRUE(script.Finished());
    ASSERT_EQ(reader->first.size(), reader->second.size());
    EXPECT_EQ(reader->first.front().phase, TouchPhase::Began);
    EXPECT_EQ(reader->first.front().position, (Vector2{310, 640}));
    EXPECT_EQ(reader->second.front().position, (Vector2{410, 640}));
    EXPECT_EQ(reader->first.back().phase, TouchPhase::Ended);
    EXPECT_EQ(reader->second.back().position, (Vector2{510, 640}));
    EXPECT_NEAR(reader->pinched, 200, 1e-2f);
}

TEST_F(ScriptRun, TapsByPathAndByPointClickAndPauseResumeComeBackAsEvents) {
    std::vector<std::string> clicks;
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& shop = CreateObject("Shop Panel", &canvas);
    CountingButton("Buy Button", shop, {0, 300}, {200, 100}, clicks);   // centre (360, 940)
    CountingButton("Close", canvas, {-200, -500}, {100, 100}, clicks);  // centre (160, 140)
    GameObject& hidden = Element("Hidden", canvas, {}, {50, 50});
    hidden.SetActive(false);

    // An object path may hold spaces, as in Shop Panel, without quotes.
    InputScript script = InputScript::Parse(
        "0.1 tap Canvas/Shop Panel/Buy Button\n"
        "0.2 tap 160 140\n"
        "0.3 tap Canvas/Hidden\n"
        "0.5 pause\n"
        "0.75 resume\n",
        "taps.txt");
    std::vector<std::string> warnings;
    // The sink writes into the local warnings list by reference, so it has to be removed before
    // that list goes out of scope.
    int sink = LogSinks::Add([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Run(script, 60);
    LogSinks::Remove(sink);

    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy Button", "Close"}));
    // A tap that finds no target is logged with its script line and does not stop the script: the
    // pause and resume after it still arrive, and it counts among the five commands.
    EXPECT_EQ(warnings, std::vector<std::string>{"taps.txt:3: tap: no shown element at Canvas/Hidden"});
    // Sent before the frames of game time 0.5 (frame 31) and 0.75 (frame 46).
    EXPECT_EQ(reader->pauses, (std::vector<std::string>{"pause@30", "resume@45"}));
    EXPECT_EQ(script.CommandCount(), 5u);
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptRun, SiblingsOfOneNameAreTappedByTheirIndex) {
    std::vector<std::string> clicks;
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Three copies of one template side by side, each counting its clicks under its own tag.
    for (int i = 0; i < 3; ++i) {
        // Copies 150 wide stand 200 apart, so they do not overlap and a tap on the middle of one
        // cannot hit its neighbour.
        GameObject& copy = Element("Hangar", canvas, {-200.0f + 200.0f * static_cast<float>(i), 0}, {150, 150});
        copy.AddComponent<Image>();
        // The index is captured by value because the loop variable is gone when a tap runs the
        // listener. The tag is i + 1 to match the script's counting from one.
        copy.AddComponent<Button>().OnClick().AddListener([&clicks, i] { clicks.push_back(std::to_string(i + 1)); });
    }
    // A number in brackets picks among siblings of one name and a bare name means the first, hence
    // the clicks 2, 3, 1. There is no fourth copy, so the last tap gives a warning.
    InputScript script = InputScript::Parse(
        "0.1 tap Canvas/Hangar[2]\n"
        "0.2 tap Canvas/Hangar[3]\n"
        "0.3 tap Canvas/Hangar\n"
        "0.4 tap Canvas/Hangar[4]\n",
        "hangars.txt");
    std::vector<std::string> warnings;
    int sink = LogSinks::Add([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Run(script, 60);
    LogSinks::Remove(sink);

    EXPECT_EQ(clicks, (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(warnings, std::vector<std::string>{"hangars.txt:4: tap: no shown element at Canvas/Hangar[4]"});
}

TEST_F(ScriptRun, BackPressesTheShownClosingButtonAndNothingWhenNoneIsShown) {
    int closes = 0;
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& close = Element("CloseButton", canvas, {0, 0}, {150, 100});
    close.AddComponent<Image>();
    close.AddComponent<BackButton>();
    close.AddComponent<Button>().OnClick().AddListener([&closes, &close] {
        ++closes;
        close.SetActive(false);
    });
    // The second press finds the button hidden by the first, as the main screen after a panel closed.
    InputScript script = InputScript::Parse("0.1 back\n0.2 back\n", "back.txt");
    Run(script, 60);

    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(script.Finished());
}

struct BadLine {
    const char* line;
    const char* message;
};

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, IsReportedWithItsFileAndLineNumber) {
    // The tested line is the third. The comment line counts although it holds no command, so the
    // report must say 3.
    std::string text = std::string("# first line is fine\n1 tap 10 10\n") + GetParam().line + "\n";
    try {
        InputScript::Parse(text, "bad.txt");
        FAIL() << "parsed: " << GetParam().line;
    } catch (const InputScriptError& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string("the input script has bad lines:\n  bad.txt:3: ") + GetParam().message);
    }
}

// The nan case matters because number parsers such as strtod accept that word, and NaN is not less
// than zero, so a check for negative times alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLine,
    ::testing::Values(BadLine{"soon tap 1 1", "a line starts with the game time in seconds, not 'soon'"},
                      BadLine{"-1 pause", "the time must not be negative"},
                      BadLine{"2", "a command must follow the time (tap, drag, pinch, back, pause, resume or restart)"},
                      BadLine{"2 swipe 1 2", "unknown command 'swipe' (tap, drag, pinch, back, pause, resume or restart)"},
                      BadLine{"2 tap", "tap needs a screen point (x y) or an object path"},
                      BadLine{"2 drag 1 2 3 4", "drag needs five numbers: from-x from-y to-x to-y seconds"},
                      BadLine{"2 drag 1 2 3 4 x", "drag needs five numbers: from-x from-y to-x to-y seconds"},
                      BadLine{"2 drag 1 2 3 4 -0.5", "the duration must not be negative"},
                      BadLine{"2 pinch 1 2 3 4",
                              "pinch needs five numbers: centre-x centre-y start-distance end-distance seconds"},
                      BadLine{"2 pinch 1 2 -3 4 1", "pinch distances must not be negative"},
                      BadLine{"2 pause now", "pause takes nothing after it"},
                      BadLine{"2 back twice", "back takes nothing after it"},
                      BadLine{"nan resume", "a line starts with the game time in seconds, not 'nan'"}));

TEST(InputScriptFile, EveryBadLineIsListedAndAMissingFileIsNamed) {
    try {
        InputScript::Parse("1 tapp 1 1\n2 pause\n\n4 drag\n", "two.txt");
        FAIL();
    } catch (const InputScriptError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "the input script has bad lines:\n"
                  "  two.txt:1: unknown command 'tapp' (tap, drag, pinch, back, pause, resume or restart)\n"
                  "  two.txt:4: drag needs five numbers: from-x from-y to-x to-y seconds");
    }
    EXPECT_THROW(InputScript::Load("/nonexistent/input.txt"), InputScriptError);
    try {
        InputScript::Load(TARNBOLT_SOURCE_DIR "/tests");
        FAIL() << "a folder ran as a script";
    } catch (const InputScriptError& error) {
        EXPECT_EQ(std::string(error.what()), "the input script " TARNBOLT_SOURCE_DIR "/tests is a folder, not a file");
    }
    // Unless the carriage return is dropped or read as a blank, the command word would be pause
    // plus that character, which is not a known command.
    InputScript windows = InputScript::Parse("1 pause\r\n2 resume\r\n", "crlf.txt");
    EXPECT_EQ(windows.CommandCount(), 2u);
}

}  // namespace
