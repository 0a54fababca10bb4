#pragma once
// Shows short-lived rising texts in the scene, such as the money paid for a hit. Texts that come
// quickly at one spot (hits at the boost's pace) are stacked instead of drawn over each other.
//
// What a frame spends on texts is bounded: a text whose spot is far outside the camera's view (more
// than half a screen beyond an edge) is not made, nor are the texts of a frame past its first
// MaxTextsPerFrame. Only the texts are left out: the hits they would show pay all the same.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/PerGame.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "presentation/FloatingTextSpread.h"

#include <string>

namespace Tarnbolt {

class UIManager : public Engine::Component {
public:
    /// The single instance, set at creation.
    static Engine::PerGame<Engine::Ref<UIManager>> instance;

    /// New floating texts a frame at most: hits of a whole row landing in one frame show this many.
    static constexpr int MaxTextsPerFrame = 8;

    /// Lifetime of every floating text, in seconds.
    float DestroyTime = 2;
    /// A scene object with a label, an animator and a FloatingText on its root.
    Engine::TemplateRef floatingTextTemplate;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;

    /// A copy of the floating-text template at t's current world position (no parent, no rotation;
    /// it does not follow t), showing text for DestroyTime seconds; none far off screen or past the
    /// frame's MaxTextsPerFrame.
    void SpawnFloatingText(const Engine::GameObject& t, std::string text);
    /// Whether SpawnFloatingText(t, ...) would make a text now: callers may spare making its string.
    bool WouldShowFloatingText(const Engine::GameObject& t) const;

private:
    /// Once a frame, after the updates (so after the texts' animators moved them) and before the
    /// drawing: the spread's KeepApart.
    Engine::Routine SpreadTexts();

    FloatingTextSpread spread_;
    long textsFrame_ = -1;
    int textsThisFrame_ = 0;
};

}  // namespace Tarnbolt
