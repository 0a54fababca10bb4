#pragma once
// A short-lived text at a point of the scene: it plays "Start", plays "End" one second before it
// goes, and removes its scene object DestroyTime seconds after SetupText.

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Label.h"

#include <string>

namespace Tarnbolt {

class FloatingText : public Engine::Component {
public:
    Engine::Ref<Engine::Label> Text;
    /// Has the states "Start" and "End".
    Engine::Ref<Engine::Animator> animator;
    /// Lifetime of this copy in seconds; written by the UIManager before SetupText.
    float DestroyTime = 2;

    void DeclareFields(Engine::FieldVisitor& f) override;

    /// Shows text, starts Timer and schedules the removal of this object in DestroyTime seconds.
    void SetupText(std::string text);
    /// "Start" now, "End" DestroyTime − 1 seconds later (at the next frame when that is not ahead).
    Engine::Routine Timer();
};

}  // namespace Tarnbolt
