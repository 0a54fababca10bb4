/*
 * Turns hits into lost health and, at none left, into one death. A bullet's contact handler calls
 * Damage, which runs Death within the same call. Effects decide nothing: where LeaveEffect gives
 * nullptr, the hit or death still counts.
 */
#include "combat/Target.h"

#include "combat/Bullet.h"
#include "persistence/DataManager.h"
#include "platform/Camera.h"
#include "platform/ComponentTypes.h"
#include "platform/Log.h"
#include "platform/Particles.h"
#include "platform/Scene.h"
#include "presentation/SceneObjectExtensoin.h"

namespace Tarnbolt {

void Target::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("Health", Health);
    f.Field("ExplosionParticle", ExplosionParticle);
    f.Field("DamageParticle", DamageParticle);
}

void Target::Damage(float amount) {
    Health -= amount;
    if (Engine::GameObject* sparks = LeaveEffect(DamageParticle)) {
        if (auto* effect = sparks->GetComponentInChildren<Engine::ParticleSystem>()) effect->Play(true);
    }
    if (Health <= 0) Death();
}

void Target::Death() {
    // Health stays at or below 0, so another Damage call would land here again and count the same
    // target twice.
    if (Owner().IsBeingRemoved()) return;
    ++DataManager::statistics.TargetsDestroyed;
    // A target without a spawner still counts in the statistics, explodes and goes.
    if (targetSpawner) TargetDied(*targetSpawner);
    LeaveEffect(ExplosionParticle);
    Engine::Destroy(Owner());
}

void Target::OnCollisionEnter2D(Engine::GameObject& other) {
    Engine::Log::Info("Collision Target");
    // The handler is empty because Bullet already calls Damage; doing so here too would take
    // health twice per contact.
    Extensoins::SceneObjectExtensoin::HandleComponent<Bullet>(other, [](Bullet&) {});
}

Engine::GameObject* Target::LeaveEffect(const Engine::TemplateRef& effect) const {
    if (!effect) return nullptr;
    // Sparks far off screen would be gone before the camera could show them.
    const Engine::Vector3 at = Owner().Position();
    if (!Engine::Camera::NearMainView(at)) return nullptr;
    return &Engine::Instantiate(effect, at);
}

ENGINE_COMPONENT(Target);

}  // namespace Tarnbolt
