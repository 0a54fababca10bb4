// Bullets and targets of the game's content meeting in the physics engine, without the rest of the
// game: a target dies once however many bullets strike it in a frame, a bullet strikes once however
// many contacts it makes, no speed takes a bullet through a target, and the effects a target leaves
// remove themselves.
#include "combat/Bullet.h"
#include "combat/Explosion.h"
#include "combat/Target.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "persistence/HangarData.h"
#include "persistence/TankData.h"
#include "platform/Camera.h"
#include "platform/Particles.h"
#include "platform/Scene.h"
#include "supply/TargetSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tarnbolt::Bullet;
using Tarnbolt::Target;

constexpr float kFrame = 1.0f / 60;

class Strike : public ::testing::Test {
protected:
    Strike() : content(Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "combat/combat.json")) {
        hangar->AmountTargets = 1;
        spawner = &Engine::CreateObject("Spawner").AddComponent<Tarnbolt::TargetSpawner>();
        spawner->hangarData = hangar;
        tank->IsBought = true;
        tank->UpgrateData->MoneyAdd = 10;
    }

    /// A target of the catalogue's first type at x (its left face half a unit before x), standing on y = 0.
    Target& PlaceTarget(float x, float health) {
        Engine::GameObject& copy =
            Engine::Instantiate(content.FindTemplate("combat/targets/StrawDummy.json"), Engine::Vector3{x, 0, 0});
        Target& target = *copy.GetComponent<Target>();
        target.Health = health;
        target.targetSpawner = spawner;
        return target;
    }
    /// A bullet of the game's template at (x, y), launched along +x.
    Bullet& Fire(float x, float y, float force) {
        Engine::GameObject& copy = Engine::Instantiate(content.FindTemplate("Bullet"), Engine::Vector3{x, y, 0});
        Bullet& bullet = *copy.GetComponent<Bullet>();
        bullet.tankData = tank;
        bullet.Go(force, 0);
        return bullet;
    }
    int TopLevel(const std::string& name) {
        int count = 0;
        for (int i = 0; i < scene.Root().ChildCount(); ++i) count += scene.Root().Child(i).Name() == name;
        return count;
    }

    Engine::Scene scene;
    Engine::Content::LoadedContent content;
    std::shared_ptr<Tarnbolt::HangarData> hangar = std::make_shared<Tarnbolt::HangarData>();
    std::shared_ptr<Tarnbolt::TankData> tank = std::make_shared<Tarnbolt::TankData>();
    Tarnbolt::TargetSpawner* spawner = nullptr;
};

TEST_F(Strike, ATargetStruckAgainInTheFrameOfItsDeathDiesOnce) {
    struct Case {
        std::string what;
        float secondBehind;  // how far behind the first the second bullet flies
        int stock;
        int stockAfter;
    };
    // At 10 units a second, 0.2 units behind is the next 1/50 s step of the same 1/25 s frame.
    const std::vector<Case> cases = {
        {"two bullets in the same step", 0, 1, 0},
        {"the second in the next step of the frame", 0.2f, 1, 0},
        {"with no stock left", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hangar->AmountDestroyedTargets = 0;
        hangar->AmountTargets = c.stock;
        spawner->StopAllCoroutines();
        Engine::Ref<Target> target = &PlaceTarget(2, 1);
        Engine::Ref<Bullet> first = &Fire(1.3f, 1.4f, 10);
        Engine::Ref<Bullet> second = &Fire(1.3f - c.secondBehind, 2.0f, 10);
        // A slow frame: both bullets are in the air for both of its physics steps.
        scene.RunFrame(2.0f / 50);
        scene.RunFrame(2.0f / 50);
        EXPECT_FALSE(target);
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
        EXPECT_EQ(hangar->AmountDestroyedTargets, 1);
        EXPECT_EQ(hangar->AmountTargets, c.stockAfter);
        EXPECT_EQ(spawner->RunningRoutineCount(), 1) << "the spawner is started once";
        EXPECT_EQ(TopLevel("Explosion"), 1);
        for (int i = 0; i < 120; ++i) scene.RunFrame(kFrame);  // the effects go
    }
}

TEST_F(Strike, ABulletTouchingTwoTargetsAtOnceStrikesOnlyOne) {
    // Two targets in one place: the bullet meets both faces in the same step.
    Engine::Ref<Target> near = &PlaceTarget(2, 5);
    Engine::Ref<Target> far = &PlaceTarget(2, 5);
    Engine::Ref<Bullet> bullet = &Fire(1.3f, 1.5f, 10);
    for (int i = 0; i < 30; ++i) scene.RunFrame(kFrame);
    EXPECT_FALSE(bullet);
    ASSERT_TRUE(near && far);
    EXPECT_FLOAT_EQ(near->Health + far->Health, 9) << "one bullet, one hit";
    EXPECT_EQ(TopLevel("HitSparks"), 1);
}

TEST_F(Strike, NoBulletSpeedPassesThroughATarget) {
    for (const float speed : {8.0f, 18.0f, 60.0f, 150.0f, 1000.0f, 20000.0f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        Engine::Ref<Target> target = &PlaceTarget(8, 100);
        Engine::Ref<Bullet> bullet = &Fire(0, 1.5f, speed);
        for (int i = 0; i < 200 && bullet; ++i) scene.RunFrame(kFrame);
        ASSERT_TRUE(target);
        EXPECT_FALSE(bullet);
        EXPECT_FLOAT_EQ(target->Health, 99);
        Engine::Destroy(target->Owner());
        scene.RunFrame(kFrame);
    }
}

TEST_F(Strike, TheEffectsATargetLeavesRemoveThemselves) {
    for (const char* effect : {"HitSparks", "Explosion"}) {
        SCOPED_TRACE(effect);
        ASSERT_TRUE(content.FindTemplate(effect));
        Engine::GameObject* explosion = &Engine::Instantiate(content.FindTemplate(effect), Engine::Vector3{});
        const float lifeTime = explosion->GetComponent<Tarnbolt::Explosion>()->lifeTime;
        Engine::Ref<Engine::GameObject> copy = explosion;
        const double made = scene.Time();
        int alive = 0;  // particles in the last frame the effect was there
        while (copy && scene.Time() < made + 10) {
            alive = 0;
            for (const auto* system : copy->GetComponentsInChildren<Engine::ParticleSystem>(true))
                alive += system->ParticleCount();
            scene.RunFrame(kFrame);
        }
        EXPECT_FALSE(copy);
        EXPECT_NEAR(scene.Time() - made, lifeTime, 2 * kFrame);
        EXPECT_EQ(alive, 0) << "no particle vanishes with the effect: each has faded out before";
    }
}

TEST_F(Strike, ATargetFarOffScreenDiesAndCountsButLeavesNoEffects) {
    // The camera looks at x = 100: the target at 2 is many screens away.
    Engine::GameObject& cameraObject = Engine::CreateObject("Camera");
    cameraObject.SetPosition({100, 0, -10});
    cameraObject.AddComponent<Engine::Camera>();
    scene.RunFrame(kFrame);
    hangar->AmountTargets = 1;
    Engine::Ref<Target> target = &PlaceTarget(2, 1);
    Fire(1.3f, 1.4f, 10);
    for (int i = 0; i < 30 && target; ++i) scene.RunFrame(kFrame);
    EXPECT_FALSE(target);
    EXPECT_EQ(hangar->AmountDestroyedTargets, 1);
    EXPECT_EQ(TopLevel("Explosion"), 0);
    EXPECT_EQ(TopLevel("HitSparks"), 0);
}

// The fire of an explosion fills a ball that grows and fades, rather than flying out as one ring.
TEST_F(Strike, AnExplosionsFireFillsItsBallFromTheCentreOut) {
    Engine::GameObject& explosion = Engine::Instantiate(content.FindTemplate("Explosion"), Engine::Vector3{});
    const Engine::GameObject& fireObject = *explosion.Find("Fire");
    const auto& fire = *fireObject.GetComponent<Engine::ParticleSystem>();
    for (int i = 0; i < 12; ++i) scene.RunFrame(kFrame);
    ASSERT_GT(fire.ParticleCount(), 20);
    const Engine::Vector3 centre = fireObject.Position();
    float nearest = 1e9f, farthest = 0;
    int inner = 0;
    for (const Engine::Particle& particle : fire.Particles()) {
        const float distance = (particle.Position - centre).Magnitude();
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
    }
    for (const Engine::Particle& particle : fire.Particles())
        inner += (particle.Position - centre).Magnitude() < farthest / 2;
    EXPECT_LT(nearest, farthest / 4);
    EXPECT_GE(inner, fire.ParticleCount() / 5) << "a good share of the fire near the centre";
}

}  // namespace
