/*
 * Fills the loading bar towards the share of loading steps run, restarting from empty each time
 * the component is enabled.
 */
#include "game/LoadingProgress.h"

#include "game/GameManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Time.h"

#include <algorithm>

namespace Tarnbolt {

void LoadingProgress::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("bar", bar);
    f.Field("FillSpeed", FillSpeed);
}

float LoadingProgress::LoadedShare() {
    if (!GameManager::Instance) return 0;
    // The cast comes before the division: two integers would give 0 until the last step.
    return static_cast<float>(GameManager::Instance->LoadingStepsDone()) / GameManager::LoadingSteps;
}

void LoadingProgress::OnEnable() {
    if (bar) bar->SetFillAmount(0);
}

void LoadingProgress::Update() {
    if (!bar) return;
    const float fill = bar->FillAmount();
    const float step = FillSpeed * Engine::Time::DeltaTime();
    // The share caps the fill.
    bar->SetFillAmount(std::min(LoadedShare(), fill + step));
}

ENGINE_COMPONENT(LoadingProgress);

}  // namespace Tarnbolt
