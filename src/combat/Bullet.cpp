#include "combat/Bullet.h"

#include "combat/Target.h"
#include "economy/MoneyManager.h"
#include "persistence/DataManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "presentation/SceneObjectExtensoin.h"
#include "presentation/UIManager.h"

#include <cmath>

namespace Tarnbolt {

void Bullet::DeclareFields(Engine::FieldVisitor& f) { f.Field("DestroyTime", DestroyTime); }

void Bullet::Start() { Engine::Destroy(Owner(), DestroyTime); }

void Bullet::Go(float force, float scatter) {
    Owner().SetEulerAngles({0, 0, scatter});
    // The Euler angle is in degrees, while cos and sin need radians. A force of 10 at 30 degrees
    // gives a velocity of about (8.66, 5).
    const float radians = scatter * Engine::Mathf::Deg2Rad;
    if (auto* body = GetComponent<Engine::Rigidbody2D>())
        body->SetVelocity({std::cos(radians) * force, std::sin(radians) * force});
}

void Bullet::DestroyBullet() { Engine::Destroy(Owner()); }

void Bullet::OnCollisionEnter2D(Engine::GameObject& other) {
    // Struck already: contacts of a frame's physics steps all arrive after them.
    if (Owner().IsBeingRemoved()) return;
    Engine::Log::Info("Collision Bullet");
    Extensoins::SceneObjectExtensoin::HandleComponent<Target>(other, [this](Target& target) { HitTarget(target); });
    // Reached with the bullet still present when HitTarget did not run, so a body without a Target
    // removes it too.
    if (!Owner().IsBeingRemoved()) DestroyBullet();
}

void Bullet::OnTriggerEnter2D(Engine::GameObject&) { DestroyBullet(); }

void Bullet::HitTarget(Target& target) {
    DestroyBullet();
    Engine::Log::Info("Bullet touch Target");
    if (target.Owner().IsBeingRemoved()) return;
    if (!tankData || !tankData->IsBought || !tankData->UpgrateData) return;
    ++DataManager::statistics.Hits;
    MoneyManager* money = MoneyManager::instance.Get();
    float amount = tankData->UpgrateData->MoneyAdd;
    const std::int32_t tier = tankData->UpgrateData->MoneyAddTier;
    if (money && money->isX2Money) amount *= 2;
    // The text is made only where one will show: most hits of a long row are far off screen.
    if (UIManager::instance && money && UIManager::instance->WouldShowFloatingText(Owner()))
        UIManager::instance->SpawnFloatingText(Owner(), money->ParseWithMoney(amount, tier));
    target.Damage(1);
    // After the damage, so that the killing hit pays too.
    if (money) money->Add(amount, tier);
}

ENGINE_COMPONENT(Bullet);

}  // namespace Tarnbolt
