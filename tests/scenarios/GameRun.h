#pragma once
// One start of the real game for scenario tests: content/main.json loaded into a fresh scene, run
// frame by frame at 60 frames per second with the clock moving with game time, in a temporary data
// folder that outlives the run so that the next start reads what this one saved.

#include "engine/clock/ClockControl.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/headless/InputScript.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/services/DataFolder.h"
#include "engine/services_test_support.h"
#include "engine/ui/InputStep.h"
#include "engine/ui/ScreenControl.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Scenario {

constexpr int kFramesPerSecond = 60;
constexpr float kFrame = 1.0f / kFramesPerSecond;

/// The data folder and clock of a player's device across several starts.
class Device {
public:
    Device() {
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        Engine::Clock::SetNow(*Engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0));
    }
    ~Device() {
        Engine::Application::SetPersistentDataPath("");
        Engine::Clock::UseWallClock();
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    std::filesystem::path SaveFile() const { return folder.Path() / "tarnbolt.bin"; }

    EngineTest::TemporaryFolder folder;
};

class GameRun {
public:
    GameRun() : content(Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json")) {
        Engine::ResetInput();
        Engine::SetScreenSize(720, 1280);
        scene.SetHooks({.input = [this] { Engine::RunInputStep(scene); }, .draw = {}});
    }

    /// Plays an input script (docs/input-script.md) from the next frame on; its times are game times
    /// of this run.
    void Play(std::string_view script) { script_ = Engine::InputScript::Parse(script, "scenario script"); }

    /// Runs whole frames for this many seconds of game time.
    void RunFor(double seconds) {
        const long frames = static_cast<long>(seconds * kFramesPerSecond + 0.5);
        for (long i = 0; i < frames; ++i) RunFrame();
    }
    void RunFrame() {
        // The clock stands at the frame's game time while the frame runs, as in headless runs.
        const double frameTime = static_cast<double>(scene.FrameCount()) / kFramesPerSecond;
        if (scene.FrameCount() > 0) Engine::Clock::Advance(kFrame);
        if (script_) {
            for (Engine::ApplicationEvent event : script_->Feed(scene, frameTime))
                scene.SendApplicationPause(event == Engine::ApplicationEvent::Pause);
        }
        scene.RunFrame(kFrame);
    }
    /// Runs one frame that covers `step` seconds of game time, as a slow device or a stalled window
    /// gives; the clock moves with it. Input scripts are not fed.
    void RunFrameOf(float step) {
        if (scene.FrameCount() > 0) Engine::Clock::Advance(step);
        scene.RunFrame(step);
    }
    /// Runs frames until the condition holds, at most `limit` seconds; returns whether it held.
    template <class Condition>
    bool RunUntil(Condition condition, double limit = 30) {
        while (!condition()) {
            if (scene.Time() > limit) return false;
            RunFrame();
        }
        return true;
    }

    Engine::GameObject& Object(const std::string& path) {
        Engine::GameObject* object = scene.Find(path);
        if (!object) throw std::runtime_error("main scene has no object " + path);
        return *object;
    }

    Engine::Scene scene;
    Engine::Content::LoadedContent content;

private:
    std::optional<Engine::InputScript> script_;
};

}  // namespace Scenario
