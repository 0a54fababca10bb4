// Particle effects: emission while playing, stopping, child effects, ending by themselves.
#include "core_test_support.h"

#include "platform/Particles.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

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
