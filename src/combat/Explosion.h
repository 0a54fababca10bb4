#pragma once
// Removes its own scene object lifeTime seconds after its first frame: every effect copy that the
// game leaves in the scene (hit sparks, explosions) carries it, so copies never pile up.

#include "platform/Component.h"

namespace Tarnbolt {

class Explosion : public Engine::Component {
public:
    /// Seconds, counted from just before the first frame.
    float lifeTime = 1;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Start() override;
};

}  // namespace Tarnbolt
