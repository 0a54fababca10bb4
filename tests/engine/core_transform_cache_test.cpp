// World transforms kept between changes: after any change to an object or an ancestor, world values
// read again are those of a walk up the ancestors from the local values.
#include "core_test_support.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace EngineTest;

namespace {

// The walk, from local values only.
Vector3 WalkPoint(const GameObject& object, Vector3 point) {
    // Scales, then turns, then moves the point, which takes it from the object's own space to its
    // parent's; the recursion repeats this up to the world. World getters are left out on purpose,
    // since their stored values are what is being checked.
    Vector3 here = object.LocalPosition() + object.LocalRotation() * Vector3::Scale(object.LocalScale(), point);
    return object.Parent() ? WalkPoint(*object.Parent(), here) : here;
}
Quaternion WalkRotation(const GameObject& object) {
    // The parent's rotation stands on the left, so the object's own turn is applied first.
    return object.Parent() ? WalkRotation(*object.Parent()) * object.LocalRotation() : object.LocalRotation();
}
// Multiplies the local scales axis by axis and leaves rotations out, which is the value LossyScale
// is compared with.
Vector3 WalkScale(const GameObject& object) {
    return object.Parent() ? Vector3::Scale(WalkScale(*object.Parent()), object.LocalScale()) : object.LocalScale();
}

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

void ExpectWorldValuesOfTheWalk(const GameObject& object, const std::string& what) {
    // An object's own rotation and scale do not move its origin, so the walk starts at the parent
    // with the local position as the point.
    const Vector3 walkedPosition =
        object.Parent() ? WalkPoint(*object.Parent(), object.LocalPosition()) : object.LocalPosition();
    ExpectNear(object.Position(), walkedPosition, what + ": position");
    // Compared component by component, so the signs must agree too, although q and -q stand for
    // the same rotation.
    const Quaternion rotation = object.Rotation(), walked = WalkRotation(object);
    ExpectNear({rotation.x, rotation.y, rotation.z}, {walked.x, walked.y, walked.z}, what + ": rotation");
    EXPECT_NEAR(rotation.w, walked.w, 1e-4) << what;
    ExpectNear(object.LossyScale(), WalkScale(object), what + ": scale");
    ExpectNear(object.TransformPoint({1, 2, 3}), WalkPoint(object, {1, 2, 3}), what + ": a point");
}

// Holds plain pointers to objects of the scene: the leaf is under the middle, and the middle under
// the top.
struct Row {
    GameObject* top;
    GameObject* middle;
    GameObject* leaf;
    GameObject* other;  // beside the row, for moves between parents
};

struct ChangeCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(Row&)> change;
};

const ChangeCase kChanges[] = {
    {"TopLocalPosition",
     [](Row& r) {
         // Only the top is touched, yet the world values of both levels below it must change.
         r.top->SetLocalPosition({4, -1, 2});
     }},
    {"TopLocalRotation",
     [](Row& r) {
         r.top->SetLocalRotation(Quaternion::Euler({0, 0, 30}));
     }},
    {"TopLocalEulerAngles",
     [](Row& r) {
         r.top->SetLocalEulerAngles({10, 20, 30});
     }},
    {"TopLocalScale",
     [](Row& r) {
         r.top->SetLocalScale({2, 0.5f, 1});
     }},
    {"MiddleWorldPosition",
     [](Row& r) {
         // The top is at (1, 2, 0) and turned 90 degrees, so this world position becomes the local
         // (5, 4, 0), and the leaf has to follow.
         r.middle->SetPosition({-3, 7, 0});
     }},
    {"MiddleWorldRotation",
     [](Row& r) {
         r.middle->SetRotation(Quaternion::Euler({0, 0, -45}));
     }},
    {"MiddleEulerAngles",
     [](Row& r) {
         r.middle->SetEulerAngles({0, 90, 0});
     }},
    {"MiddleTranslate",
     [](Row& r) {
         r.middle->Translate({0.25f, 0, 0});
     }},
    {"MiddleRotate",
     [](Row& r) {
         r.middle->Rotate({0, 0, 15});
     }},
    {"LeafOwnPosition",
     [](Row& r) {
         r.leaf->SetPosition({1, 1, 1});
     }},
    {"MiddleToOtherKeepingWorld", [](Row& r) { r.middle->SetParent(r.other); }},
    {"MiddleToOtherKeepingLocal", [](Row& r) { r.middle->SetParent(r.other, false); }},
    {"LeafToTheTop", [](Row& r) { r.leaf->SetParent(nullptr, false); }},
    {"OtherMovedAfterTheMiddleCameUnderIt",
     [](Row& r) {
         r.middle->SetParent(r.other);
         (void)r.leaf->Position();
         // The read just before leaves the leaf with world values taken under its new ancestor.
         // This scale must reach it through the new parent link, two levels down.
         r.other->SetLocalScale({3, 3, 3});
     }},
};

class WorldTransformAfterChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(WorldTransformAfterChange, EqualsTheWalkFromLocalValues) {
    Scene scene;
    // The middle and the leaf start as null because each needs its parent to exist first; the next
    // two lines fill them in.
    Row row{&CreateObject("top"), nullptr, nullptr, &CreateObject("other")};
    row.middle = &CreateObject("middle", row.top);
    row.leaf = &CreateObject("leaf", row.middle);
    row.top->SetLocalPosition({1, 2, 0});
    row.top->SetLocalEulerAngles({0, 0, 90});
    row.middle->SetLocalPosition({0, 3, 1});
    row.middle->SetLocalScale({2, 2, 2});
    // The middle is at world (-2, 2, 1). Its scale of 2 and the top's quarter turn carry this (1,
    // 0, 0) to (0, 2, 0), so the leaf is at (-2, 4, 1).
    row.leaf->SetLocalPosition({1, 0, 0});
    row.leaf->SetLocalEulerAngles({0, 0, 10});
    row.other->SetLocalPosition({-5, 0, 0});
    row.other->SetLocalEulerAngles({0, 0, 180});
    // Besides checking the start, this reads the world values of all four objects before the
    // change, so any value wrongly kept afterwards shows up in the second check.
    for (GameObject* o : {row.top, row.middle, row.leaf, row.other}) ExpectWorldValuesOfTheWalk(*o, "before");

    GetParam().change(row);
    for (GameObject* o : {row.top, row.middle, row.leaf, row.other}) ExpectWorldValuesOfTheWalk(*o, o->Name());
    // A child made under the changed row starts from its new place.
    GameObject& late = CreateObject("late", row.leaf);
    late.SetLocalPosition({0, 1, 0});
    ExpectWorldValuesOfTheWalk(late, "late");
}

INSTANTIATE_TEST_SUITE_P(Changes, WorldTransformAfterChange, ::testing::ValuesIn(kChanges),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WorldTransform, SetPositionThenPositionGivesThePlaceBackUnderATurnedScaledParent) {
    Scene scene;
    GameObject& parent = CreateObject("parent");
    parent.SetLocalEulerAngles({0, 0, 37});
    parent.SetLocalScale({2, 3, 1});
    GameObject& child = CreateObject("child", &parent);
    // The same child is placed three times, so each call must replace the world position read
    // after the one before.
    for (float x : {0.0f, 1.5f, -20.0f}) {
        child.SetPosition({x, 4, 0});
        ExpectNear(child.Position(), {x, 4, 0}, "x " + std::to_string(x));
    }
}

TEST(IdlePhysics, ABodyAddedAfterIdleStepsMovesAsOneAddedAtTheStart) {
    // Each flight has a scene of its own, so the two runs differ only in the number of idle
    // frames.
    auto fly = [](int idleFrames) {
        Scene scene;
        // Frames as long as the physics step leave no part of a step over, which could give the
        // two flights different numbers of steps.
        RunFrames(scene, idleFrames, PhysicsWorld::kFixedStep);
        GameObject& ball = CreateObject("ball");
        auto& body = ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>().radius = 0.5f;
        body.SetVelocity({3, 0});
        RunFrames(scene, 20, PhysicsWorld::kFixedStep);
        return ball.Position();
    };
    const Vector3 atStart = fly(0);
    // Shows that the ball really moved; two balls at rest would pass the comparison below as well.
    EXPECT_GT(atStart.x, 0.5f);
    EXPECT_LT(atStart.y, -0.5f);  // gravity
    const Vector3 afterIdle = fly(500);
    // Exact equality is meant: the same steps from the same state give the same floats, so even a
    // tiny effect of the idle steps fails.
    EXPECT_EQ(afterIdle.x, atStart.x);
    EXPECT_EQ(afterIdle.y, atStart.y);
}

}  // namespace
