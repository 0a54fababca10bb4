// Particle effects: emission while playing, stopping, child effects, ending by themselves.
#include "core_test_support.h"

#include "platform/Particles.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace EngineTest;

namespace {

constexpr float kStep = 0.1f;

ParticleSystem& Effect(GameObject& object) {
    auto& effect = object.AddComponent<ParticleSystem>();
    effect.Burst = 5;
    effect.EmissionRate = 20;  // two per step
    effect.Duration = 1;
    effect.StartLifetime = 0.5f;
    effect.StartSpeed = 2;
    effect.SpreadAngle = 0;
    effect.MaxParticles = 1000;
    return effect;
}

TEST(ParticleEffects, PlayEmitsParticlesThatFlyAndFadeStopEndsEmission) {
    Scene scene;
    GameObject& object = CreateObject("MoneyParticleSystem");
    object.SetPosition({1, 2, 0});
    ParticleSystem& effect = Effect(object);
    scene.RunFrame(kStep);
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsPlaying());

    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.ParticleCount(), 5);  // the burst, at once
    scene.RunFrame(kStep);
    EXPECT_EQ(effect.ParticleCount(), 7);
    const Particle& first = effect.Particles().front();
    EXPECT_NEAR(first.Position.x, 1, 1e-5f);
    EXPECT_NEAR(first.Position.y, 2.2f, 1e-5f);  // straight up at 2 units per second
    EXPECT_NEAR(first.Tint.a, 0.8f, 1e-5f);      // a fifth of its life gone

    effect.Play();  // playing already: no new burst
    EXPECT_EQ(effect.ParticleCount(), 7);

    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(effect.IsEmitting());
    scene.RunFrame(kStep);
    EXPECT_EQ(effect.ParticleCount(), 7);  // no more, the ones in flight live on
    for (int i = 0; i < 5; ++i) scene.RunFrame(kStep);
    EXPECT_EQ(effect.ParticleCount(), 0);

    effect.Play();  // stop then play starts from the beginning
    EXPECT_EQ(effect.ParticleCount(), 5);
    effect.Stop(true, true);
    EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST(ParticleEffects, ChildEffectsFollowPlayAndStopOfTheirParent) {
    Scene scene;
    GameObject& muzzle = CreateObject("Muzzle");
    ParticleSystem& flash = Effect(muzzle);
    GameObject& smokeObject = CreateObject("Smoke", &muzzle);
    ParticleSystem& smoke = Effect(smokeObject);
    GameObject& sparksObject = CreateObject("Sparks", &smokeObject);
    ParticleSystem& sparks = Effect(sparksObject);
    scene.RunFrame(kStep);

    flash.Play(false);
    EXPECT_TRUE(flash.IsPlaying());
    EXPECT_FALSE(smoke.IsPlaying());
    flash.Stop(false);

    flash.Play();
    EXPECT_TRUE(flash.IsPlaying());
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_EQ(sparks.ParticleCount(), 5);
    flash.Stop();
    EXPECT_FALSE(smoke.IsEmitting());
    EXPECT_FALSE(sparks.IsEmitting());

    smoke.Play();  // from the middle: itself and below, not its parent
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_FALSE(flash.IsPlaying());
}

TEST(ParticleEffects, OneShotEffectPlaysOnAwakeEndsByItselfAndRemovesItsObject) {
    Scene scene;
    Ref<GameObject> explosion;
    {
        Scene::Construction building(scene);  // as a template copy: its values are set before Awake
        GameObject& object = CreateObject("ExplosionParticle");
        ParticleSystem& effect = Effect(object);
        effect.PlayOnAwake = true;
        effect.DestroyWhenFinished = true;
        explosion = Ref<GameObject>(object);
    }
    ASSERT_TRUE(explosion);
    EXPECT_TRUE(explosion->GetComponent<ParticleSystem>()->IsPlaying());
    // One second of emission, then half a second for the last particles to die.
    int frames = 0;
    while (explosion && frames < 100) {
        scene.RunFrame(kStep);
        ++frames;
    }
    EXPECT_FALSE(explosion);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
}

}  // namespace

namespace {

// A muzzle flash of 0.5 s fired every 0.2 s: a burst of 3 per shot, no steady emission.
struct RefireCase {
    const char* name;
    void (*fire)(ParticleSystem&);
    int particlesAfterFiveShots;
    bool playingAfter;
};

void PrintTo(const RefireCase& c, std::ostream* out) { *out << c.name; }

class EffectFiredFasterThanItLasts : public ::testing::TestWithParam<RefireCase> {};

TEST_P(EffectFiredFasterThanItLasts, RestartBurstsAtEveryShotWherePlayWaitsForTheCycle) {
    Scene scene;
    GameObject& object = CreateObject("MuzzleFlash");
    ParticleSystem& flash = Effect(object);
    flash.Burst = 3;
    flash.EmissionRate = 0;
    flash.Duration = 0.5f;
    flash.StartLifetime = 1;
    for (int shot = 0; shot < 5; ++shot) {
        GetParam().fire(flash);
        scene.RunFrame(0.2f);
    }
    EXPECT_EQ(flash.ParticleCount(), GetParam().particlesAfterFiveShots);
    EXPECT_EQ(flash.IsPlaying(), GetParam().playingAfter);
}

INSTANTIATE_TEST_SUITE_P(Refire, EffectFiredFasterThanItLasts,
                         ::testing::Values(
                             // Play starts a cycle only once the last one is over and its particles have died: the
                             // first shot's flash is all there is, and it is gone after its second.
                             RefireCase{"Play", [](ParticleSystem& s) { s.Play(); }, 0, false},
                             // Restart bursts at every shot; the particles of the last second (lifetime 1 s) are alive.
                             RefireCase{"Restart", [](ParticleSystem& s) { s.Restart(); }, 3 * 5 - 3, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ParticleEffects, SpeedSpreadSlowsEachParticleByARandomShareUpToItsFraction) {
    struct Case {
        float spread;
        float slowest;  // the least speed allowed, as a share of StartSpeed
    };
    for (Case c : {Case{0, 1}, Case{0.5f, 0.5f}, Case{1, 0}}) {
        SCOPED_TRACE(c.spread);
        Scene scene;
        ParticleSystem& effect = Effect(CreateObject("burst"));
        effect.Burst = 200;
        effect.SpeedSpread = c.spread;
        effect.Play();
        float least = 1e9f, most = 0;
        for (const Particle& particle : effect.Particles()) {
            const float speed = particle.Velocity.Magnitude() / effect.StartSpeed;
            least = std::min(least, speed);
            most = std::max(most, speed);
        }
        EXPECT_GE(least, c.slowest - 1e-5f);
        EXPECT_LE(most, 1 + 1e-5f);
        // 200 draws reach close to both ends of the range.
        EXPECT_LT(least, c.slowest + 0.05f);
        EXPECT_GT(most, 1 - 0.05f - 1e-5f);
    }
}

}  // namespace
