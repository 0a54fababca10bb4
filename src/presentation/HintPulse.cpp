#include "presentation/HintPulse.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <cmath>
#include <numbers>

namespace Tarnbolt {

void HintPulse::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("PulseTime", PulseTime);
    f.Field("PulseScale", PulseScale);
}

void HintPulse::OnEnable() {
    restScale_ = Owner().LocalScale();
    elapsed_ = 0;
}

// A hidden hint starts its next showing from its resting size.
void HintPulse::OnDisable() { Owner().SetLocalScale(restScale_); }

void HintPulse::Update() {
    if (PulseTime <= 0) return;
    elapsed_ = std::fmod(elapsed_ + Engine::Time::DeltaTime(), PulseTime);
    // 0 at rest, 1 at the height: a smooth swell with no jump where one pulse meets the next.
    const float swell = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * elapsed_ / PulseTime);
    Owner().SetLocalScale(restScale_ * (1 + (PulseScale - 1) * swell));
}

ENGINE_COMPONENT(HintPulse);

}  // namespace Tarnbolt
