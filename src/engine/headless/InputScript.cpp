/*
 * Parses a text of timed commands and plays them as finger, back, pause, resume and restart input.
 * Parse checks every line and sorts the commands by time; Feed, called with rising frame times,
 * first carries on the gestures in running_ and then starts the commands that are due. Start
 * presses the fingers and stores a gesture, and Continue moves and later lifts them in the
 * following calls. Finger events and back presses go to the shared InputState, while pause and
 * resume are returned to the caller.
 */
#include "engine/headless/InputScript.h"

#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/ui/UILayout.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

struct Token {
    std::string_view text;
    std::size_t end = 0;  // offset just past it in the line
};

// Splits at spaces and tabs. The end offset lets a caller take the rest of the line unsplit, which
// an object path with spaces needs.
std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave start equal to i, which is no token.
        if (i > start) tokens.push_back({line.substr(start, i - start), i});
    }
    return tokens;
}

bool Number(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so 1.5s is no number. from_chars also accepts inf and nan,
    // which the last test refuses.
    return error == std::errc() && stop == end && std::isfinite(value);
}

// The carriage return goes too, so a script with Windows line ends reads the same.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

/// Reads `count` numbers from tokens[first...]; false when there are not exactly that many.
bool Numbers(const std::vector<Token>& tokens, std::size_t first, std::size_t count, std::vector<double>& out) {
    // An exact count lets tap tell a point from a path, and makes surplus words an error for drag
    // and pinch.
    if (tokens.size() != first + count) return false;
    out.clear();
    for (std::size_t i = first; i < tokens.size(); ++i) {
        double v = 0;
        if (!Number(tokens[i].text, v)) return false;
        out.push_back(v);
    }
    return true;
}

Vector2 Point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

// Collects the errors of all lines and throws them together at the end, so a script with several
// mistakes can be put right in one go.
InputScript InputScript::Parse(std::string_view text, const std::string& sourceName) {
    InputScript script;
    script.sourceName_ = sourceName;
    std::vector<std::string> errors;
    int lineNumber = 0;
    std::size_t position = 0;
    // The last line may lack a newline: position then becomes size + 1, which ends the loop. A
    // text that ends in a newline gives one more, empty line, which is skipped.
    while (position <= text.size()) {
        std::size_t newline = text.find('\n', position);
        std::string_view line =
            text.substr(position, newline == std::string_view::npos ? text.npos : newline - position);
        position = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++lineNumber;

        // The comment is cut off before anything else is read, so an object path cannot contain a
        // '#'.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto fail = [&](const std::string& message) {
            errors.push_back(sourceName + ":" + std::to_string(lineNumber) + ": " + message);
        };

        std::vector<Token> tokens = Tokens(line);
        Command command;
        command.line = lineNumber;
        // The trimmed line is not empty, so there is at least one token.
        if (!Number(tokens[0].text, command.time)) {
            fail("a line starts with the game time in seconds, not '" + std::string(tokens[0].text) + "'");
            continue;
        }
        if (command.time < 0) {
            fail("the time must not be negative");
            continue;
        }
        if (tokens.size() < 2) {
            fail("a command must follow the time (tap, drag, pinch, back, pause, resume or restart)");
            continue;
        }
        std::string_view name = tokens[1].text;
        std::vector<double> n;
        if (name == "tap") {
            // Exactly two numbers make a point; anything else after the name is a path. "1.5 tap
            // 100 200" taps a point, but "1.5 tap 100" looks for an object called 100.
            if (Numbers(tokens, 2, 2, n)) {
                command.kind = Kind::TapPoint;
                command.from = Point(n[0], n[1]);
            } else if (tokens.size() > 2) {
                command.kind = Kind::TapObject;
                // Cut from the line, not joined from tokens, to keep the blanks inside the path.
                // In "2 tap Main Menu/Play" the name ends at offset 5, and the rest, trimmed, is
                // "Main Menu/Play".
                command.path = std::string(Trim(line.substr(tokens[1].end)));
            } else {
                fail("tap needs a screen point (x y) or an object path");
                continue;
            }
        } else if (name == "drag") {
            if (!Numbers(tokens, 2, 5, n)) {
                fail("drag needs five numbers: from-x from-y to-x to-y seconds");
                continue;
            }
            command.kind = Kind::Drag;
            command.from = Point(n[0], n[1]);
            command.to = Point(n[2], n[3]);
            command.duration = n[4];
        } else if (name == "pinch") {
            if (!Numbers(tokens, 2, 5, n)) {
                fail("pinch needs five numbers: centre-x centre-y start-distance end-distance seconds");
                continue;
            }
            if (n[2] < 0 || n[3] < 0) {
                fail("pinch distances must not be negative");
                continue;
            }
            command.kind = Kind::Pinch;
            command.from = Point(n[0], n[1]);
            command.startDistance = static_cast<float>(n[2]);
            command.endDistance = static_cast<float>(n[3]);
            command.duration = n[4];
        } else if (name == "back" || name == "pause" || name == "resume") {
            if (tokens.size() != 2) {
                fail(std::string(name) + " takes nothing after it");
                continue;
            }
            command.kind = name == "back" ? Kind::Back : name == "pause" ? Kind::Pause : Kind::Resume;
        } else if (name == "restart") {
            command.kind = Kind::Restart;
            // Without a path the command's path stays empty, and Start passes it on like that.
            if (tokens.size() > 2) command.path = std::string(Trim(line.substr(tokens[1].end)));
        } else {
            fail("unknown command '" + std::string(name) + "' (tap, drag, pinch, back, pause, resume or restart)");
            continue;
        }
        // One check for drag and pinch; the other commands keep the default 0 and pass. A duration
        // of 0 is allowed, see Continue.
        if (command.duration < 0) {
            fail("the duration must not be negative");
            continue;
        }
        script.commands_.push_back(std::move(command));
    }
    if (!errors.empty()) {
        std::string message = "the input script has bad lines:";
        for (auto& e : errors) message += "\n  " + e;
        throw InputScriptError(message);
    }
    // Feed stops at the first command that is not due, so the list must be in order of time. The
    // stable sort keeps lines of the same time in the order they were written.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const Command& a, const Command& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    // A folder opens as an empty stream on Linux, which would run as an empty script.
    std::error_code error;
    // With the error code a missing path does not throw here; it counts as no folder and is
    // reported by the failed open below.
    if (std::filesystem::is_directory(path, error))
        throw InputScriptError("the input script " + path + " is a folder, not a file");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputScriptError("cannot read the input script " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

bool InputScript::Finished() const { return next_ == commands_.size() && running_.empty(); }

std::vector<ApplicationEvent> InputScript::Feed(Scene& scene, double frameTime) {
    std::vector<ApplicationEvent> events;
    // Gestures begun in earlier frames go on first, so one that begins now is first seen as Began.
    std::erase_if(running_, [&](Gesture& g) { return !Continue(g, frameTime); });
    // The tolerance keeps a command from slipping a frame when the summed frame time falls just
    // short of its time. After a long frame several commands may be due, and all of them start
    // now.
    while (next_ < commands_.size() && commands_[next_].time <= frameTime + Scene::kTimeTolerance)
        Start(scene, next_++, events);
    return events;
}

// For drags and pinches only. A drag gives one point and a pinch two, the same count at any
// progress, because Start and Continue match them with the gesture's fingers by index.
std::vector<Vector2> InputScript::FingerPositions(const Command& command, double progress) const {
    float u = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    if (command.kind == Kind::Drag) return {command.from + (command.to - command.from) * u};
    // Half of the blended distance goes to each side of the centre, along x. From 100 to 300 at
    // progress 0.5 the distance is 200, so the fingers are 100 left and 100 right of it.
    float half = (command.startDistance + (command.endDistance - command.startDistance) * u) * 0.5f;
    return {command.from - Vector2{half, 0}, command.from + Vector2{half, 0}};
}

// Commands without fingers return from the switch and leave no gesture behind. Taps, drags and
// pinches go on to the presses below and are stored for Continue.
void InputScript::Start(Scene& scene, std::size_t index, std::vector<ApplicationEvent>& events) {
    const Command& command = commands_[index];
    InputState& input = InputState::Instance();
    Gesture gesture;
    gesture.command = index;
    switch (command.kind) {
        case Kind::Back:
            input.PressBack();
            return;
        case Kind::Pause:
            events.push_back(ApplicationEvent::Pause);
            return;
        case Kind::Resume:
            events.push_back(ApplicationEvent::Resume);
            return;
        case Kind::Restart:
            Application::RequestRestart(command.path);
            return;
        case Kind::TapObject: {
            GameObject* object = scene.Find(command.path);
            // Laid out at the moment of the tap, so the aim fits the scene as it is now and not as
            // it was when the script was read.
            auto placements = LayOutUI(scene, Camera::Main());
            const UIPlacement* placement = object ? FindPlacement(placements, *object) : nullptr;
            if (!placement) {
                Log::Warning(sourceName_ + ":" + std::to_string(command.line) + ": tap: no shown element at " +
                             command.path);
                return;
            }
            // Kept in the gesture, so the release comes at the same point even if the element has
            // moved by the next frame.
            gesture.tapPoint = placement->screenRect.Center();
            break;
        }
        case Kind::TapPoint:
            gesture.tapPoint = command.from;
            break;
        case Kind::Drag:
        case Kind::Pinch:
            break;
    }
    if (command.kind == Kind::TapPoint || command.kind == Kind::TapObject) {
        // Finger ids only count up, so gestures that overlap never share one, and a new press is
        // not taken for a move of a finger that is still down.
        gesture.fingers = {nextFinger_++};
        input.Press(gesture.fingers[0], gesture.tapPoint);
    } else {
        for (Vector2 p : FingerPositions(command, 0)) {
            gesture.fingers.push_back(nextFinger_++);
            input.Press(gesture.fingers.back(), p);
        }
    }
    running_.push_back(std::move(gesture));
}

// Carries a gesture one frame further. A tap is lifted in the first call after its press; a drag
// or pinch moves until it has reached its end and is lifted in the call after that.
bool InputScript::Continue(Gesture& gesture, double frameTime) {
    const Command& command = commands_[gesture.command];
    InputState& input = InputState::Instance();
    if (command.kind == Kind::TapPoint || command.kind == Kind::TapObject) {
        input.Release(gesture.fingers[0], gesture.tapPoint);
        return false;
    }
    // The end position gets a frame of its own before the lift. With a drag at 1.0 lasting 0.5 and
    // frames 0.1 apart, the press comes at 1.0, the last move at 1.5 and the release at 1.6.
    if (gesture.reachedEnd) {
        std::vector<Vector2> end = FingerPositions(command, 1);
        for (std::size_t i = 0; i < gesture.fingers.size(); ++i) input.Release(gesture.fingers[i], end[i]);
        return false;
    }
    // A duration of 0 would divide by zero; such a gesture jumps to its end in the first call
    // after the press.
    double progress = command.duration > 0 ? (frameTime - command.time) / command.duration : 1.0;
    // Rounding can leave the progress just under 1, which would cost one more frame. It is set to
    // exactly 1 so the fingers land on the end points.
    if (progress >= 1.0 - Scene::kTimeTolerance) {
        progress = 1.0;
        gesture.reachedEnd = true;
    }
    std::vector<Vector2> now = FingerPositions(command, progress);
    for (std::size_t i = 0; i < gesture.fingers.size(); ++i) input.Move(gesture.fingers[i], now[i]);
    return true;
}

}  // namespace Engine
