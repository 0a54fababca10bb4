#pragma once
// Scripted input for headless runs: taps, one-finger drags, two-finger pinches, the back key and the
// application pause and resume, each at a game time. The text format is in docs/input-script.md.
//
// The runner parses the script once, then before every frame calls Feed with the game time that
// frame will have: Feed hands the fingers' events to the input model (engine/input/InputState.h),
// which the frame's input step turns into touches, and returns the pause and resume events that are
// due, for the runner to send with Scene::SendApplicationPause before the frame.

#include "platform/Math.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

/// A script that cannot be read or has bad lines; the message names the file and every bad line.
struct InputScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class ApplicationEvent { Pause, Resume };

class InputScript {
public:
    /// `sourceName` names the script in messages (the file's path).
    static InputScript Parse(std::string_view text, const std::string& sourceName);
    static InputScript Load(const std::string& path);

    /// Feeds the input model with what is due at `frameTime` (the game time of the frame about to
    /// run; call it once per frame, with times that do not go back). A tap by object path aims at the
    /// middle of that element as laid out now; an element that is missing or hidden is logged as a
    /// warning and the tap is dropped.
    std::vector<ApplicationEvent> Feed(Scene& scene, double frameTime);

    /// Every command has run and every finger has been lifted.
    bool Finished() const;
    std::size_t CommandCount() const { return commands_.size(); }

private:
    enum class Kind { TapPoint, TapObject, Drag, Pinch, Back, Pause, Resume, Restart };
    struct Command {
        int line = 0;
        double time = 0;
        Kind kind = Kind::TapPoint;
        std::string path;  // the tapped object; the save file of a restart
        Vector2 from, to;  // tap point, drag ends, pinch centre in `from`
        float startDistance = 0, endDistance = 0;
        double duration = 0;
    };
    struct Gesture {
        std::size_t command = 0;
        std::vector<int> fingers;
        Vector2 tapPoint;
        bool reachedEnd = false;
    };

    void Start(Scene& scene, std::size_t index, std::vector<ApplicationEvent>& events);
    /// Returns false once the gesture is over (its fingers lifted).
    bool Continue(Gesture& gesture, double frameTime);
    std::vector<Vector2> FingerPositions(const Command& command, double progress) const;

    std::string sourceName_;
    std::vector<Command> commands_;  // by time; commands of the same time keep the script's order
    std::size_t next_ = 0;
    std::vector<Gesture> running_;
    int nextFinger_ = 1;
};

}  // namespace Engine
