#pragma once
// A gentle, endless scale pulse on its own object: from its resting scale up to PulseScale times it
// and back, once every PulseTime seconds. It leaves every other object alone, so it can sit on a
// hint inside a button that has animations of its own.

#include "platform/Component.h"
#include "platform/Math.h"

namespace Tarnbolt {

class HintPulse : public Engine::Component {
public:
    /// Seconds of one swell and ebb.
    float PulseTime = 1.1f;
    /// The scale factor at the height of the pulse.
    float PulseScale = 1.08f;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float elapsed_ = 0;
    Engine::Vector3 restScale_{1, 1, 1};
};

}  // namespace Tarnbolt
