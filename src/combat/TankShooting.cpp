#include "combat/TankShooting.h"

#include "combat/Bullet.h"
#include "platform/ComponentTypes.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace Tarnbolt {
namespace {

// Content gives the record under its own field names, as a catalogue entry's template record.
struct ShooterRecordFields {
    Tarnbolt::TankData& record;
    void DeclareFields(Engine::FieldVisitor& f) {
        f.Field("ForceShooting", record.ForceShooting);
        f.Field("IsAutoShoot", record.IsAutoShoot);
        f.Field("IsBought", record.IsBought);
        // Has to exist before the Upgrade below binds a reference to it.
        if (!record.UpgrateData) record.UpgrateData = std::make_shared<UpgrateTankData>();
        struct Upgrade {
            UpgrateTankData& u;
            void DeclareFields(Engine::FieldVisitor& g) {
                g.Field("ReloadGun", u.ReloadGun);
                g.Field("GunSpread", u.GunSpread);
            }
        } upgrade{*record.UpgrateData};
        f.Field("UpgrateData", upgrade);
    }
};

}  // namespace

void TankShooting::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("Bullet", Bullet);
    f.Field("FirePoint", FirePoint);
    f.Field("Particles", Particles);
    f.Field("ReloadGun", ReloadGun);
    f.Field("GunSpread", GunSpread);
    f.Field("ForceShooting", ForceShooting);
    f.Field("IsAutoShoot", IsAutoShoot);
    if (!TankData) TankData = std::make_shared<Tarnbolt::TankData>();
    // Holds the record by reference, so values set through the visitor land directly in TankData.
    ShooterRecordFields record{*TankData};
    f.Field("TankData", record);
}

void TankShooting::Start() {
    Anim = GetComponent<Engine::Animator>();
    StartCoroutine(AutoShooting());
}

void TankShooting::Shoot() {
    // The bullet leaves the barrel where the recoil has it, also when that was left out far away.
    if (Anim) Anim->PoseNow();
    if (Bullet && FirePoint) {
        Engine::GameObject& copy = Engine::Instantiate(Bullet, *FirePoint);
        if (auto* bullet = copy.GetComponent<Tarnbolt::Bullet>()) {
            const float spread = TankData->UpgrateData->GunSpread;
            bullet->Go(TankData->ForceShooting, Engine::Random::Range(-spread, spread));
        }
    }
    if (Anim) Anim->Play("fire", 0);
    if (!Particles.empty() && Particles.front()) {
        for (const auto& effect : Particles)
            if (effect) effect->Restart(true);
    }
}

// Each shot begins the wait again from the top, as a routine that restarts itself would.
Engine::Routine TankShooting::AutoShooting() {
    for (;;) {
        // The wait comes first, so no shot falls in the first frame. ReloadGun is read again every
        // round, so a changed value counts from the next wait on.
        co_await Engine::WaitSeconds(TankData->UpgrateData->ReloadGun);
        while (!IsAutoShoot) co_await Engine::NextFrame();
        Shoot();
    }
}

ENGINE_COMPONENT(TankShooting);

}  // namespace Tarnbolt
