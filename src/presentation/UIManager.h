#pragma once
// Shows short-lived rising texts in the scene, such as the money paid for a hit.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Template.h"

#include <string>

namespace Tarnbolt {

class UIManager : public Engine::Component {
public:
    /// The single instance, set at creation.
    static Engine::Ref<UIManager> instance;

    /// Lifetime of every floating text, in seconds.
    float DestroyTime = 2;
    /// A scene object with a label, an animator and a FloatingText on its root.
    Engine::TemplateRef floatingTextTemplate;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Awake() override;

    /// A copy of the floating-text template at t's current world position (no parent, no rotation;
    /// it does not follow t), showing text for DestroyTime seconds.
    void SpawnFloatingText(const Engine::GameObject& t, std::string text);
};

}  // namespace Tarnbolt
