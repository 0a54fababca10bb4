#pragma once
// A target standing in front of a hangar's tank, placed by the hangar's spawner as a child of the
// hangar's target point. Its template carries a solid collider (not a trigger). Bullets do the work
// of a hit (Bullet); the target loses health and, at none left, dies.
//
// A target dies once: its death removes it, and a second death in the same frame (two bullets in
// one physics step, a bullet after the killing one) finds it on its way out and does nothing.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace Tarnbolt {

class TargetSpawner;

class Target : public Engine::Component {
public:
    /// Hit points left; the spawner sets the catalogue type's health.
    float Health = 0;
    /// The spawner that placed this target; through it the target reaches its hangar.
    Engine::Ref<Tarnbolt::TargetSpawner> targetSpawner;
    /// Copied to the target's place on death (may be empty); it plays by itself.
    Engine::TemplateRef ExplosionParticle;
    /// Copied to the target's place and played on every hit (may be empty).
    Engine::TemplateRef DamageParticle;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Takes `amount` off Health, shows the hit effect, and dies at 0 or below.
    void Damage(float amount);
    /// The hangar counts one more destroyed target and one less in stock (never below 0), its
    /// spawner is started for the next target, its label is refreshed, the explosion is left
    /// behind and the target goes.
    void Death();

    /// Logs the contact; the bullet's own handling does the work.
    void OnCollisionEnter2D(Engine::GameObject& other) override;

private:
    /// A copy of the effect template at the target's place, free of any parent, unrotated; none (nullptr)
    /// far off screen.
    Engine::GameObject* LeaveEffect(const Engine::TemplateRef& effect) const;
};

/// A target that the spawner placed died: the spawner's hangar counts one more destroyed target and
/// one less in stock (never below 0), the spawner is started for the next target and the hangar's
/// label is refreshed. Defined with the spawner (supply/TargetSpawner.cpp), which stands above the
/// targets.
void TargetDied(TargetSpawner& spawner);

}  // namespace Tarnbolt
