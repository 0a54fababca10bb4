#include "engine/ui/InputStep.h"

#include "engine/input/InputState.h"
#include "engine/ui/ModalElements.h"
#include "engine/ui/UIEventSystem.h"
#include "platform/Camera.h"

namespace Engine {

void RunInputStep(Scene& scene) {
    InputState& input = InputState::Instance();
    input.BeginFrame();
    UIEventSystem::Instance().Process(scene, input.Touches(), Camera::Main());
    for (int presses = input.TakeBackPresses(); presses > 0; --presses)
        UIEventSystem::Instance().PressBack(scene, Camera::Main());
    // Beneath a modal panel or a full-screen advertisement nothing of the game reacts to a finger.
    if (AnyModalShown(scene)) input.HoldFromGame();
}

void ResetInput() {
    InputState::Instance().Reset();
    UIEventSystem::Instance().Reset();
}

}  // namespace Engine
