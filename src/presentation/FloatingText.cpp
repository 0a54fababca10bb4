/*
 * SetupText starts two separate clocks, the Timer coroutine for the animations and the delayed
 * removal; both read DestroyTime, so it must be set beforehand.
 */
#include "presentation/FloatingText.h"

#include "platform/ComponentTypes.h"
#include "platform/Scene.h"

namespace Tarnbolt {

void FloatingText::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("Text", Text);
    f.Field("animator", animator);
    f.Field("DestroyTime", DestroyTime);
}

void FloatingText::SetupText(std::string text) {
    if (Text) Text->SetText(std::move(text));
    StartCoroutine(Timer());
    Engine::Destroy(Owner(), DestroyTime);
}

Engine::Routine FloatingText::Timer() {
    if (animator) animator->Play("Start");
    // With DestroyTime 2, "End" starts after 1 second.
    co_await Engine::WaitSeconds(DestroyTime - 1);
    if (animator) animator->Play("End");
}

ENGINE_COMPONENT(FloatingText);

}  // namespace Tarnbolt
