#pragma once
// Helpers for tests of the user interface and input: a scene whose input hook runs the input step,
// a 720 × 1280 screen, and fingers fed between frames.

#include "core_test_support.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/ui/InputStep.h"
#include "engine/ui/ScreenControl.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EngineTest {

class UIScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SetScreenSize(720, 1280);
        Engine::ResetInput();
        scene.SetHooks({.input = [this] { Engine::RunInputStep(scene); }, .draw = {}});
    }
    void TearDown() override {
        Engine::ResetInput();
        Engine::SetScreenSize(720, 1280);
    }

    void Frame() { scene.RunFrame(kFrame); }
    /// A finger down in one frame and up in the next, at a screen point.
    void Tap(Engine::Vector2 point, int finger = 1) {
        Engine::InputState::Instance().Press(finger, point);
        Frame();
        Engine::InputState::Instance().Release(finger, point);
        Frame();
    }

    /// An element under `parent` with a centred rectangle at `position` (canvas units from the
    /// parent's centre) of `size`.
    static Engine::GameObject& Element(const std::string& name, Engine::GameObject& parent, Engine::Vector2 position,
                                       Engine::Vector2 size) {
        Engine::GameObject& object = Engine::CreateObject(name, &parent);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.Position = position;
        rect.Size = size;
        return object;
    }

    /// A button with an image, counting its clicks into `clicks`.
    static Engine::Button& CountingButton(const std::string& name, Engine::GameObject& parent, Engine::Vector2 position,
                                          Engine::Vector2 size, std::vector<std::string>& clicks) {
        Engine::GameObject& object = Element(name, parent, position, size);
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        button.OnClick().AddListener([&clicks, name] { clicks.push_back(name); });
        return button;
    }

    Engine::Scene scene;
};

}  // namespace EngineTest
