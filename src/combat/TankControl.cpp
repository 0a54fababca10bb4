#include "combat/TankControl.h"

#include "combat/BarReload.h"
#include "combat/Bullet.h"
#include "economy/Timer.h"
#include "platform/Camera.h"
#include "platform/ComponentTypes.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/AudioManager.h"

namespace Tarnbolt {

TankControl::TankControl() {
    shootBoost_.Length = ShootBoostLength;
    shootBoost_.Switch = [this](bool on) { ResetAutoShoot(on); };
    shootBoost_.IsRunning = [this] { return isShootBoost; };
    shootBoost_.RunsAtZero = false;
    shootBoost_.Gives = "fast fire";
    shootBoost_.Tick = [this](float left) { ShowBoostTime(left); };
    shootBoost_.Ended = [this] { ShowBoostTime(0); };
}

void TankControl::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("Bullet", Bullet);
    f.Field("FirePoint", FirePoint);
    f.Field("Particles", Particles);
}

void TankControl::Start() {
    Anim = GetComponent<Engine::Animator>();
    if (barReload) barReload->tankControl = this;
    IsReload = true;
    StartCoroutine(AutoShooting());
    if (barReload) barReload->Setup(TankData->UpgrateData->ReloadGun);
}

void TankControl::Shoot() {
    if (IsReload) {
        // The bar's next step reads the shortened Amount; its fill is not touched here.
        if (barReload) barReload->Amount -= PressShortening;
        if (AudioManager::Instance) AudioManager::Instance->Play("ShootClick");
        return;
    }
    IsReload = true;
    // Far from the view the recoil is left out; the bullet leaves the barrel where the recoil has it.
    if (Anim) Anim->PoseNow();
    if (Bullet && FirePoint) {
        Engine::GameObject& copy = Engine::Instantiate(Bullet, *FirePoint);
        if (auto* bullet = copy.GetComponent<Tarnbolt::Bullet>()) {
            bullet->tankData = TankData;
            // Two independent draws: the upper bound and the negated lower bound.
            const float upper = GunScatter();
            const float lower = -GunScatter();
            bullet->Go(TankData->ForceShooting, Engine::Random::Range(lower, upper));
        }
    }
    if (Anim) Anim->Play("fire", 0);
    // A muzzle flash far off screen is not played: it would be over before the camera got there.
    for (const auto& effect : Particles) {
        if (effect && effect->Owner().ActiveInHierarchy() && Engine::Camera::NearMainView(effect->Owner().Position()))
            effect->Restart(true);
    }
    if (barReload) barReload->Setup(isShootBoost ? BoostReload : TankData->UpgrateData->ReloadGun);
}

float TankControl::GunScatter() const {
    const float x = Engine::Random::Range(0.0f, TankData->UpgrateData->GunSpread);
    return x <= 1 ? 5.0f : 25.0f;
}

// Each shot begins the wait again from the top, as a routine that restarts itself would.
Engine::Routine TankControl::AutoShooting() {
    for (;;) {
        while (barReload && barReload->Amount > 0) co_await Engine::NextFrame();
        // Past the bar, only IsAutoShoot is waited for; a later boost restarts this routine instead.
        if (!isShootBoost) {
            while (!TankData->IsAutoShoot) co_await Engine::NextFrame();
        }
        while (IsReload) co_await Engine::NextFrame();
        Shoot();
    }
}

void TankControl::ResetAutoShoot(bool shootBoost) {
    IsReload = false;
    isShootBoost = shootBoost;
    if (barReload) barReload->Stop();
    StopAllCoroutines();
    StartCoroutine(AutoShooting());
}

void TankControl::StartBoostTimer() {
    Engine::Log::Info("ADS");
    ResetAutoShoot(true);
    StartCoroutine(BoostTimer());
}

Engine::Routine TankControl::BoostTimer() { return shootBoost_.CountDown(); }

void TankControl::ShowBoostTime(float left) {
    BoostTimeLeft = left > 0 ? left : 0;
    const bool running = BoostTimeLeft > 0;
    if (BoostTimeText) {
        // The text changes once a second: the frames between leave the line as it is.
        const long long seconds = Extensoins::Timer::WholeSeconds(BoostTimeLeft);
        if (running && (seconds != shownBoostSeconds_ || BoostTimeText->Text() != shownBoostText_)) {
            shownBoostText_ = "Fast fire " + Extensoins::Timer::TimerText(BoostTimeLeft);
            shownBoostSeconds_ = seconds;
            BoostTimeText->SetText(shownBoostText_);
        }
        if (BoostTimeText->Owner().ActiveSelf() != running) BoostTimeText->Owner().SetActive(running);
    }
    BoostTimeChanged.Raise();
}

ENGINE_COMPONENT(TankControl);

}  // namespace Tarnbolt
