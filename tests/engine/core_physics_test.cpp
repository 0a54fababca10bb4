#include "core_test_support.h"
#include "engine/core/FrameStepCeiling.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <new>

#include <limits>

using namespace Engine;
using namespace EngineTest;

namespace {

// Keeps one name for each contact that begins, in order, so the size of a list also shows whether
// a contact was reported twice.
struct ContactLog : Component {
    std::vector<std::string> collisions, triggers;
    void OnCollisionEnter2D(GameObject& other) override { collisions.push_back(other.Name()); }
    void OnTriggerEnter2D(GameObject& other) override { triggers.push_back(other.Name()); }
};

// Builds a gravity-free round body that flies straight at the given velocity, so its place after
// some frames can be worked out by hand. A scene has to exist first. Every such object is named
// "bullet", which is the name the targets' logs are compared with.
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

// Grows a Box2D tree, whose nodes double through the library's allocator, under an address space
// limit 64 MB above what the process uses, until the memory runs out.
[[maybe_unused]] [[noreturn]] void GrowABox2DTreeUntilTheMemoryRunsOut() {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (64u << 20);
    const rlimit limit{room, room};
    ::setrlimit(RLIMIT_AS, &limit);
    b2DynamicTree tree;
    const b2AABB box{{0, 0}, {1, 1}};
    for (;;) tree.CreateProxy(box, nullptr);
}

// Box2D never checks what its allocator gives: a block that cannot be had must go to the
// new-handler (while the game loads, it ends the program with a message naming the save), never
// be written to.
TEST(Physics, ThePhysicsLibraryOutOfMemoryCallsTheNewHandler) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the limit here";
#elif defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build keeps Box2D's own allocator (it links Box2D statically)";
#else
    EXPECT_EXIT(
        {
            std::set_new_handler([] { std::_Exit(3); });
            GrowABox2DTreeUntilTheMemoryRunsOut();
        },
        ::testing::ExitedWithCode(3), "");
#endif
}

// The engine never reads Box2D's profile, and the step's timers would read the clock several times
// for every island: the program's timers read none. A contact that takes 5 ms inside the step shows
// in no time of the profile.
TEST(Physics, TheStepsProfilingTimersReadNoClock) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build keeps Box2D's own timers (it links Box2D statically)";
#endif
    struct SlowContact final : b2ContactListener {
        int contacts = 0;
        void BeginContact(b2Contact*) override {
            ++contacts;
            ::usleep(5000);
        }
    } listener;
    b2World world(b2Vec2(0, 0));
    world.SetContactListener(&listener);
    for (float x : {0.0f, 0.5f}) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, 0);
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
    }
    world.Step(1.0f / 50, 8, 3);
    ASSERT_EQ(listener.contacts, 1);
    const b2Profile& profile = world.GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.collide, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.solveInit, 0.0f);
}

TEST(Physics, ABulletHitsATargetAndBothSidesHearOfIt) {
    Scene scene;
    GameObject& bullet = MakeBullet({0, 0, 0}, {10, 0});
    GameObject& target = CreateObject("target");
    target.SetPosition({3, 0, 0});
    target.AddComponent<BoxCollider2D>().size = {1, 1};
    auto& targetLog = target.AddComponent<ContactLog>();

    // Ten frames of 1/60 s carry the bullet about 1.7 units. It touches the box at x = 3 - 0.5 -
    // 0.1 = 2.4, so the first check comes before the hit and the next 20 frames bring it.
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

    // Forty frames of free flight cover about 6.7 units, so the check for more than 4 leaves room
    // for the pose lagging a little behind.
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
    // These frames run with the target still out of the way, so the move below has to reach a
    // collider the simulation has already seen at its old place.
    RunFrames(scene, 2);
    target.SetPosition({3, 0, 0});  // moved into the bullet's path by game code
    RunFrames(scene, 30);
    EXPECT_EQ(targetLog.collisions.size(), 1u);

    Destroy(target);
    Destroy(bullet);
    RunFrames(scene, 1);
    // The target has no Rigidbody2D of its own; the count of zero shows that nothing stays behind
    // for it or for the bullet.
    EXPECT_EQ(scene.Physics().BodyCount(), 0);
}

// The ways game code can bring a static collider into a bullet's path between two frames. The
// collider sits below a holder; reading a pose in between refreshes the cached world pose, which must
// not hide the move from the physics world.
struct StaticMoveCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get both
    // objects as arguments.
    void (*move)(GameObject& holder, GameObject& target);
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failing case is printed as raw bytes.
void PrintTo(const StaticMoveCase& c, std::ostream* out) { *out << c.name; }

class StaticColliderMove : public ::testing::TestWithParam<StaticMoveCase> {};

TEST_P(StaticColliderMove, TheBodyFollowsTheMoveAndTheBulletHitsIt) {
    Scene scene;
    MakeBullet({0, 0, 0}, {10, 0});
    GameObject& holder = CreateObject("holder");
    holder.SetPosition({3, 5, 0});  // out of the way
    // The target keeps its local position at zero, so it starts at the holder's place, and moving
    // the holder alone moves it.
    GameObject& target = CreateObject("target", &holder);
    target.AddComponent<BoxCollider2D>();
    auto& targetLog = target.AddComponent<ContactLog>();
    RunFrames(scene, 2);
    GetParam().move(holder, target);
    RunFrames(scene, 30);
    EXPECT_EQ(targetLog.collisions, std::vector<std::string>{"bullet"});
}

INSTANTIATE_TEST_SUITE_P(Moves, StaticColliderMove,
                         ::testing::Values(StaticMoveCase{"TheColliderItself",
                                                          [](GameObject&, GameObject& target) {
                                                              target.SetPosition({3, 0, 0});
                                                          }},
                                           StaticMoveCase{"ItsParent",
                                                          [](GameObject& holder, GameObject&) {
                                                              holder.SetPosition({3, 0, 0});
                                                          }},
                                           StaticMoveCase{"ItsParentThenAPoseRead",
                                                          [](GameObject& holder, GameObject& target) {
                                                              holder.SetPosition({3, 0, 0});
                                                              static_cast<void>(target.Position());
                                                          }},
                                           StaticMoveCase{"AwayReadThenIntoThePath",
                                                          [](GameObject& holder, GameObject& target) {
                                                              // World heights through this case: the target goes
                                                              // from 5 to 6 and is read there, drops to 1 with the
                                                              // holder, and reaches 0 with the last line. The read
                                                              // falls between two moves, so both later ones must
                                                              // still be noticed.
                                                              target.SetLocalPosition({0, 1, 0});
                                                              static_cast<void>(target.Position());
                                                              holder.SetPosition({3, 0, 0});
                                                              target.SetLocalPosition({0, 0, 0});
                                                          }}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

namespace {

struct LayerCase {
    const char* name;
    std::string bulletLayer;
    // Names of the layers this collider accepts; an empty list accepts every layer, not none.
    std::vector<std::string> bulletCollidesWith;
    std::string targetLayer;
    std::vector<std::string> targetCollidesWith;
    bool touch;
};

void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

// Defines the two layers before each case and restores the empty definition after it, even when a
// check fails, so no case leaks its layers into other tests.
class PhysicsLayersTest : public ::testing::TestWithParam<LayerCase> {
protected:
    void SetUp() override { PhysicsLayers::Define({"Bullet", "Target"}); }
    void TearDown() override { PhysicsLayers::Define({}); }
};

TEST_P(PhysicsLayersTest, CollidersTouchOnlyWhenEachOnesLayerIsInTheOthersSet) {
    const LayerCase& c = GetParam();
    Scene scene;
    GameObject& bullet = MakeBullet({0, 0, 0}, {10, 0});
    auto& bulletCollider = *bullet.GetComponent<CircleCollider2D>();
    bulletCollider.Layer = c.bulletLayer;
    bulletCollider.CollidesWith = c.bulletCollidesWith;
    GameObject& target = CreateObject("target");
    target.SetPosition({2, 0, 0});
    auto& box = target.AddComponent<BoxCollider2D>();
    box.Layer = c.targetLayer;
    box.CollidesWith = c.targetCollidesWith;
    auto& targetLog = target.AddComponent<ContactLog>();

    RunFrames(scene, 30);
    EXPECT_EQ(targetLog.collisions.size(), c.touch ? 1u : 0u);
    // Thirty frames of free flight end near x = 5, while a bullet stopped by the box at 2 stays
    // short of 3, so 3 separates the two outcomes.
    EXPECT_EQ(bullet.Position().x > 3, !c.touch) << "a bullet that touches nothing flies on";
}

// One refusal is enough to prevent contact: in BulletIgnoresTargets the target's empty set accepts
// the bullet, yet the bullet lists only its own layer, so they pass through each other.
INSTANTIATE_TEST_SUITE_P(
    Layers, PhysicsLayersTest,
    ::testing::Values(LayerCase{"DefaultsTouch", "Default", {}, "Default", {}, true},
                      LayerCase{"BothAllowEachOther", "Bullet", {"Target"}, "Target", {"Bullet"}, true},
                      LayerCase{"BulletIgnoresTargets", "Bullet", {"Bullet"}, "Target", {}, false},
                      LayerCase{"TargetIgnoresBullets", "Bullet", {}, "Target", {"Default"}, false},
                      LayerCase{"EmptySetMeansEveryLayer", "Bullet", {}, "Target", {}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Physics, BulletsOnALayerThatCollidesOnlyWithTargetsFlyThroughEachOther) {
    PhysicsLayers::Define({"Bullet", "Target"});
    Scene scene;
    GameObject& left = MakeBullet({0, 0, 0}, {10, 0});
    GameObject& right = MakeBullet({4, 0, 0}, {-10, 0});
    for (GameObject* bullet : {&left, &right}) {
        auto& collider = *bullet->GetComponent<CircleCollider2D>();
        collider.Layer = "Bullet";
        collider.CollidesWith = {"Target"};
    }
    // The bullets close in from 0 and 4 and would meet at x = 2 after 0.2 s. Half a second of
    // flight takes each one past the other's starting point, which the position checks rely on.
    RunFrames(scene, 30);
    EXPECT_TRUE(left.GetComponent<ContactLog>()->collisions.empty());
    EXPECT_GT(left.Position().x, 4);
    EXPECT_LT(right.Position().x, 0);
    // This test does not use the fixture, so it has to restore the definition itself; EXPECT
    // checks do not return early, so a failed one still gets here.
    PhysicsLayers::Define({});
}

TEST(Physics, LayerNamesAreDeclaredOnceAndBoundedInNumber) {
    EXPECT_THROW(PhysicsLayers::Define({"Bullet", "Bullet"}), std::invalid_argument);
    EXPECT_THROW(PhysicsLayers::Define({"Default"}), std::invalid_argument);
    EXPECT_THROW(PhysicsLayers::Define({""}), std::invalid_argument);
    std::vector<std::string> many;
    // The built-in Default layer takes one of the places, so kMaxLayers names of our own are one
    // too many and kMaxLayers - 1 just fit.
    for (int i = 0; i < PhysicsLayers::kMaxLayers; ++i) many.push_back("L" + std::to_string(i));
    EXPECT_THROW(PhysicsLayers::Define(many), std::invalid_argument);
    many.pop_back();
    PhysicsLayers::Define(many);
    // Default comes first, so L0 has index 1 and L14 has 15. The name is only in the list if
    // kMaxLayers is at least 16.
    EXPECT_EQ(PhysicsLayers::IndexOf("L14"), 15);
    PhysicsLayers::Define({});
    // Define replaces the earlier list instead of adding to it, and an unknown name gives -1.
    EXPECT_EQ(PhysicsLayers::IndexOf("L0"), -1);
    EXPECT_EQ(PhysicsLayers::Names(), std::vector<std::string>{"Default"});
}

struct SweepCase {
    const char* name;
    bool bullet;
    bool hits;
};

void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

class ContinuousCollisionTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ContinuousCollisionTest, OnlyABulletBodyIsSweptAgainstAThinMovingWall) {
    Scene scene;
    // 300 units a second: 6 units a step, far more than the wall is thick.
    GameObject& shot = MakeBullet({0, 0, 0}, {300, 0});
    shot.GetComponent<Rigidbody2D>()->bullet = GetParam().bullet;
    // A moving wall: against static and kinematic colliders every dynamic body is swept.
    GameObject& wall = CreateObject("wall");
    wall.SetPosition({9, 0, 0});
    wall.AddComponent<Rigidbody2D>().gravityScale = 0;
    wall.AddComponent<BoxCollider2D>().size = {0.05f, 4};
    auto& wallLog = wall.AddComponent<ContactLog>();
    RunFrames(scene, 10);
    EXPECT_EQ(wallLog.collisions.size(), GetParam().hits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Sweep, ContinuousCollisionTest,
                         ::testing::Values(SweepCase{"Bullet", true, true}, SweepCase{"PlainBody", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Physics, ABodysObjectHearsOfContactsOfCollidersOnItsChildren) {
    Scene scene;
    // A bullet whose collider sits on a child, and a target whose collider sits on a child of its
    // (kinematic) body's object.
    GameObject& bullet = CreateObject("bullet");
    auto& body = bullet.AddComponent<Rigidbody2D>();
    body.gravityScale = 0;
    body.SetVelocity({10, 0});
    auto& bulletLog = bullet.AddComponent<ContactLog>();
    GameObject& tip = CreateObject("tip", &bullet);
    tip.AddComponent<CircleCollider2D>().radius = 0.1f;
    auto& tipLog = tip.AddComponent<ContactLog>();

    GameObject& target = CreateObject("target");
    target.SetPosition({3, 0, 0});
    target.AddComponent<Rigidbody2D>().isKinematic = true;
    auto& targetLog = target.AddComponent<ContactLog>();
    GameObject& hull = CreateObject("hull", &target);
    hull.AddComponent<BoxCollider2D>();
    auto& hullLog = hull.AddComponent<ContactLog>();

    RunFrames(scene, 30);
    // Contacts are told at two levels: the objects with the colliders name each other, and the
    // objects with the bodies name each other. Comparing whole lists shows that neither level
    // hears of the other's names.
    EXPECT_EQ(tipLog.collisions, std::vector<std::string>{"hull"});
    EXPECT_EQ(hullLog.collisions, std::vector<std::string>{"tip"});
    EXPECT_EQ(bulletLog.collisions, std::vector<std::string>{"target"}) << "names the other body's object";
    EXPECT_EQ(targetLog.collisions, std::vector<std::string>{"bullet"});
}

/// A bullet that goes at its first contact and kills the target it hit, unless the target is already
/// on its way out. The target's collider is on a child (its hull).
struct KillingShot : Component {
    // Both shots point at the same two counters, which belong to the test and have to stay alive
    // while frames run.
    int* hits;
    int* deaths;
    KillingShot(int& h, int& d) : hits(&h), deaths(&d) {}
    void OnCollisionEnter2D(GameObject& other) override {
        ++*hits;
        // The handler goes on using its own members and the other object after this, so it relies
        // on Destroy leaving the object in place until later in the frame.
        Destroy(Owner());
        // The first shot destroys the target, but this asks the hull, its child. The second shot
        // counts no death only because a child of a removed object also reports that it is going.
        if (other.IsBeingRemoved()) return;
        ++*deaths;
        // Relies on the collider sitting on a child: without a parent there would be nothing to
        // dereference.
        Destroy(*other.Parent());
    }
};

TEST(Physics, TwoHitsOnOneTargetInOneFrameKillItOnceWhenHandlersAskIsBeingRemoved) {
    Scene scene;
    int hits = 0, deaths = 0;
    GameObject& target = CreateObject("target");
    target.SetPosition({3, 0, 0});
    GameObject& hull = CreateObject("hull", &target);
    hull.AddComponent<BoxCollider2D>();
    // The two shots start level and fly at the same speed, so they arrive together. With 0.6
    // between their centres and a radius of 0.1 each, they do not touch one another.
    for (float y : {-0.3f, 0.3f}) MakeBullet({0, y, 0}, {10, 0}).AddComponent<KillingShot>(hits, deaths);
    // Stops after the first frame that brings a hit, so a count of 2 means both contacts came in
    // that frame; the limit of 30 ends the loop if none comes.
    for (int frame = 0; frame < 30 && hits == 0; ++frame) scene.RunFrame(kFrame);
    EXPECT_EQ(hits, 2) << "both contacts arrive in the same frame";
    EXPECT_EQ(deaths, 1);
    RunFrames(scene, 1);
    EXPECT_EQ(scene.Find("target"), nullptr);
    EXPECT_EQ(scene.Find("bullet"), nullptr);
}

}  // namespace

namespace {

struct FrameRateCase {
    const char* name;
    float frame;  // seconds
};

void PrintTo(const FrameRateCase& c, std::ostream* out) { *out << c.name; }

class SmoothFlight : public ::testing::TestWithParam<FrameRateCase> {};

// Frame lengths do not match the fixed physics step of 0.02 s. Showing raw step results at 60
// frames a second would move the bullet by 0.2 in most frames and 0 in some, instead of an even
// 0.167.
TEST_P(SmoothFlight, AFlyingBodyMovesInEveryFrameByItsSpeedTimesTheFrame) {
    const float frame = GetParam().frame;
    Scene scene;
    GameObject& bullet = MakeBullet({0, 0, 0}, {10, 0});
    // Lets the flight settle first: the drawn pose runs behind the simulation, so the opening
    // frames need not move by the full amount.
    RunFrames(scene, 10, frame);
    float last = bullet.Position().x;
    for (int i = 0; i < 60; ++i) {
        scene.RunFrame(frame);
        const float moved = bullet.Position().x - last;
        last = bullet.Position().x;
        EXPECT_NEAR(moved, 10 * frame, 1e-3f) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SmoothFlight,
                         ::testing::Values(FrameRateCase{"At60", 1.0f / 60}, FrameRateCase{"At50", 1.0f / 50},
                                           FrameRateCase{"At144", 1.0f / 144}, FrameRateCase{"At30", 1.0f / 30}),
                         [](const auto& param) { return std::string(param.param.name); });

/// Moves its object up by one unit in the update of one chosen frame, as a recoil animation would.
struct Jolt : Component {
    long frame;
    explicit Jolt(long f) : frame(f) {}
    void Update() override {
        // Equality makes the jolt happen once; the first frame counts as 1, as the expected
        // heights of the test below show.
        if (Owner().OwnerScene().FrameCount() == frame)
            Owner().SetLocalPosition(Owner().LocalPosition() + Vector3{0, 1, 0});
    }
};

struct ParentCase {
    const char* name;
    bool rigidbody, kinematic;
    // Has to be zero in a case without a rigidbody, because the final position check uses it even
    // when no body receives it.
    Vector2 velocity;
    bool keepsWorldPose;
};

void PrintTo(const ParentCase& c, std::ostream* out) { *out << c.name; }

class MovingParent : public ::testing::TestWithParam<ParentCase> {};

// A tank with a fire point; a body below the fire point; the tank jolts up in the update of frame 5.
TEST_P(MovingParent, BodiesThatMoveByThemselvesKeepTheirWorldPoseOthersFollow) {
    const ParentCase& c = GetParam();
    Scene scene;
    GameObject& tank = CreateObject("tank");
    tank.AddComponent<Jolt>(5);
    GameObject& firePoint = CreateObject("FirePoint", &tank);
    firePoint.SetLocalPosition({1, 0, 0});
    GameObject& shot = CreateObject("bullet", &firePoint);
    if (c.rigidbody) {
        auto& body = shot.AddComponent<Rigidbody2D>();
        body.gravityScale = 0;
        body.isKinematic = c.kinematic;
        body.SetVelocity(c.velocity);
    }
    shot.AddComponent<CircleCollider2D>().radius = 0.1f;
    std::vector<float> drawnHeights;  // the shot's height as each frame is drawn
    // The hook reads the position at the moment of drawing, after the update with the jolt, so a
    // body dragged along for a single frame would show up even if it were put back later.
    scene.SetHooks({.input = {}, .draw = [&] { drawnHeights.push_back(shot.Position().y); }});

    // A shot flying at 10 is expected at x = 1 + 10 × (0.1667 - 0.02), about 2.47; one at rest
    // stays at 1.
    RunFrames(scene, 10);
    ASSERT_EQ(drawnHeights.size(), 10u);
    for (std::size_t frame = 0; frame < drawnHeights.size(); ++frame) {
        // Index 0 holds frame 1, so objects that follow the tank are expected at height 1 from
        // index 4 on, the frame of the jolt itself.
        const float expected = c.keepsWorldPose || frame + 1 < 5 ? 0.0f : 1.0f;
        EXPECT_NEAR(drawnHeights[frame], expected, 1e-4f) << "frame " << frame + 1;
    }
    // Ten frames of flight, shown one fixed step behind (the pose is blended between the last two steps).
    EXPECT_NEAR(shot.Position().x, 1 + c.velocity.x * (10 / 60.0f - PhysicsWorld::kFixedStep), 1e-3f)
        << "flies on as before";
}

// A dynamic body keeps its world pose even at rest, a kinematic one only while it has a velocity,
// and a collider without a body follows its parent.
INSTANTIATE_TEST_SUITE_P(Bodies, MovingParent,
                         ::testing::Values(ParentCase{"FlyingBullet", true, false, {10, 0}, true},
                                           ParentCase{"DynamicAtRest", true, false, {0, 0}, true},
                                           ParentCase{"MovingKinematic", true, true, {10, 0}, true},
                                           ParentCase{"KinematicAtRest", true, true, {0, 0}, false},
                                           ParentCase{"StaticCollider", false, false, {0, 0}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Physics, GameCodeMovingABodysObjectStillMovesTheBody) {
    Scene scene;
    GameObject& tank = CreateObject("tank");
    GameObject& shot = MakeBullet({0, 0, 0}, {10, 0});
    shot.SetParent(&tank);
    RunFrames(scene, 5);
    // By now the body has flown for five frames; the new position has to replace the simulated
    // one, while the velocity carries on.
    shot.SetPosition({0, 3, 0});  // the game puts it back at the muzzle
    RunFrames(scene, 6);
    EXPECT_NEAR(shot.Position().y, 3, 1e-4f);
    // A tenth of a second at 10 units a second from there, less at most one step of blending.
    EXPECT_GT(shot.Position().x, 1 - 10 * PhysicsWorld::kFixedStep - 1e-3f);
    // Had the old place been kept, eleven frames of flight would put the shot beyond 1.6, so this
    // upper bound catches a lost move in x.
    EXPECT_LE(shot.Position().x, 1 + 1e-3f);
}

}  // namespace

namespace {

// What one frame covers, whatever a runner measured: the step, the scene's time and the physics all
// take the same bounded step.
TEST(FrameStepCeiling, AFrameCoversAtMostTheCeilingAndNeverLessThanNothing) {
    struct Case {
        float measured;
        float covered;
    };
    const Case cases[] = {{0.1f, 0.1f},
                          {kMaxFrameStep, kMaxFrameStep},
                          {5, kMaxFrameStep},
                          {std::numeric_limits<float>::infinity(), kMaxFrameStep},
                          {-1, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        Scene scene;
        GameObject& bullet = MakeBullet({0, 0, 0}, {10, 0});
        scene.RunFrame(0);  // frame 1 is at 0 and takes the body into the world
        const float x = bullet.Position().x;
        scene.RunFrame(c.measured);
        EXPECT_FLOAT_EQ(scene.DeltaTime(), c.covered);
        EXPECT_DOUBLE_EQ(scene.Time(), c.covered);
        // The physics' fixed steps of 1/50 s, within one step of what the frame covers.
        EXPECT_NEAR(bullet.Position().x - x, 10 * c.covered, 10 * PhysicsWorld::kFixedStep + 1e-4f);
    }
}

}  // namespace

namespace {

// A body whose object is posed only near the view: far away the object waits, its contacts and the
// view find it where the body is.
struct WhereHit : Component {
    Vector3 at;
    void OnCollisionEnter2D(GameObject&) override { at = Owner().Position(); }
};

struct PosedRun {
    Vector3 afterTenFrames, atTheHit, backInView;
};

PosedRun FlyPosedOnlyNearView(bool farUntilTheEnd) {
    Scene scene;
    GameObject& cameraObject = CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 5;
    cameraObject.SetPosition({farUntilTheEnd ? 500.0f : 0.0f, 0, -10});
    GameObject& bullet = MakeBullet({0.13f, 0.07f, 0}, {9.3f, 0.4f});
    bullet.GetComponent<Rigidbody2D>()->poseOnlyNearView = true;
    auto& hit = bullet.AddComponent<WhereHit>();
    GameObject& target = CreateObject("target");
    target.SetPosition({3, 0, 0});
    target.AddComponent<BoxCollider2D>().size = {1, 1};
    PosedRun run;
    RunFrames(scene, 10);
    run.afterTenFrames = bullet.Position();
    RunFrames(scene, 30);
    run.atTheHit = hit.at;
    cameraObject.SetPosition({0, 0, -10});
    RunFrames(scene, 1);
    run.backInView = bullet.Position();
    return run;
}

TEST(Physics, ABodyPosedOnlyNearTheViewLeavesItsObjectFarAwayButContactsAndTheViewFindItWhereTheBodyIs) {
    const PosedRun inView = FlyPosedOnlyNearView(false);
    const PosedRun away = FlyPosedOnlyNearView(true);
    EXPECT_GT(inView.afterTenFrames.x, 0.5f);
    EXPECT_EQ(away.afterTenFrames, (Vector3{0.13f, 0.07f, 0})) << "far from the view the object is not moved";
    EXPECT_GT(inView.atTheHit.x, 2);
    EXPECT_EQ(away.atTheHit, inView.atTheHit);
    EXPECT_EQ(away.backInView, inView.backInView);
}

}  // namespace
