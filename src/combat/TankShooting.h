#pragma once
// A simpler shooter than TankControl for a tank template that carries it: it fires by itself at a
// fixed cadence of its record's reload time while its own IsAutoShoot is set, scatters within
// ±GunSpread degrees, plays every effect when the first is set, and does not hand its record to
// the bullet (which keeps the record its template carries, and so pays nothing). It has no reload
// bar, no press and no boost. Nothing in the game creates or refers to it.

#include "persistence/TankData.h"
#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Particles.h"
#include "platform/Routine.h"
#include "platform/Template.h"

#include <memory>
#include <vector>

namespace Tarnbolt {

class TankShooting : public Engine::Component {
public:
    Engine::TemplateRef Bullet;
    Engine::Ref<Engine::GameObject> FirePoint;
    std::vector<Engine::Ref<Engine::ParticleSystem>> Particles;
    Engine::Ref<Engine::Animator> Anim;
    // Declared settings that no operation reads: the shots use the record's values.
    float ReloadGun = 3;
    float GunSpread = 5;
    float ForceShooting = 9;
    bool IsAutoShoot = false;
    /// The record whose values the shots use.
    std::shared_ptr<Tarnbolt::TankData> TankData = std::make_shared<Tarnbolt::TankData>();

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Looks up the animator and starts AutoShooting.
    void Start() override;
    void Shoot();
    /// Waits the record's ReloadGun seconds, then for IsAutoShoot, fires, and starts the next round.
    Engine::Routine AutoShooting();
};

}  // namespace Tarnbolt
