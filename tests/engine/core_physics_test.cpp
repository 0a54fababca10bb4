#include "core_test_support.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTest;

namespace {

struct ContactLog : Component {
    std::vector<std::string> collisions, triggers;
    void OnCollisionEnter2D(GameObject& other) override { collisions.push_back(other.Name()); }
    void OnTriggerEnter2D(GameObject& other) override { triggers.push_back(other.Name()); }
};

GameObject& MakeBullet(Vector3 at, Vector2 velocity) {
    GameObject& bullet = CreateObject("bullet");
    bullet.SetPosition(at);
    auto& body = bullet.AddComponent<Rigidbody2D>();
    body.gravityScale = 0;
    body.SetVelocity(velocity);
    bullet.AddComponent<CircleCollider2D>().radius = 0.1f;
    bullet.AddComponent<ContactLog>();
    return bullet;
}

TEST(Physics, ABulletHitsATargetAndBothSidesHearOfIt) {
    Scene scene;
    GameObject& bullet = MakeBullet({0, 0, 0}, {10, 0});
    GameObject& target = CreateObject("target");
    target.SetPosition({3, 0, 0});
    target.AddComponent<BoxCollider2D>().size = {1, 1};
    auto& targetLog = target.AddComponent<ContactLog>();

    RunFrames(scene, 10);
    EXPECT_GT(bullet.Position().x, 0.5f);  // the body moves its object
    RunFrames(scene, 20);
    auto& bulletLog = *bullet.GetComponent<ContactLog>();
    ASSERT_EQ(bulletLog.collisions.size(), 1u);
    EXPECT_EQ(bulletLog.collisions[0], "target");
    ASSERT_EQ(targetLog.collisions.size(), 1u);
    EXPECT_EQ(targetLog.collisions[0], "bullet");
    EXPECT_TRUE(targetLog.triggers.empty());
}

TEST(Physics, ATriggerReportsEntryWithoutStoppingTheBody) {
    Scene scene;
    GameObject& bullet = MakeBullet({0, 0, 0}, {10, 0});
    GameObject& zone = CreateObject("zone");
    zone.SetPosition({2, 0, 0});
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.isTrigger = true;
    auto& zoneLog = zone.AddComponent<ContactLog>();

    RunFrames(scene, 40);
    EXPECT_EQ(zoneLog.triggers, std::vector<std::string>{"bullet"});
    EXPECT_EQ(bullet.GetComponent<ContactLog>()->triggers, std::vector<std::string>{"zone"});
    EXPECT_GT(bullet.Position().x, 4.0f);  // went straight through
    EXPECT_NEAR(bullet.GetComponent<Rigidbody2D>()->Velocity().x, 10, 1e-3);
}

TEST(Physics, MovingAStaticColliderMovesItsBodyAndRemovalEndsContacts) {
    Scene scene;
    GameObject& bullet = MakeBullet({0, 0, 0}, {10, 0});
    GameObject& target = CreateObject("target");
    target.SetPosition({3, 5, 0});  // out of the way
    target.AddComponent<BoxCollider2D>();
    auto& targetLog = target.AddComponent<ContactLog>();
    RunFrames(scene, 2);
    target.SetPosition({3, 0, 0});  // moved into the bullet's path by game code
    RunFrames(scene, 30);
    EXPECT_EQ(targetLog.collisions.size(), 1u);

    Destroy(target);
    Destroy(bullet);
    RunFrames(scene, 1);
    EXPECT_EQ(scene.Physics().BodyCount(), 0);
}

}  // namespace
