// Animators: named states of keyframed position, rotation, scale and colour, played and ticked by the frame.
#include "core_test_support.h"

#include "platform/Animation.h"
#include "platform/Scene.h"
#include "platform/UI.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace EngineTest;

namespace {

constexpr float kStep = 0.25f;

// "Rise": up by 1 over one second, growing to double size at half a second and back, fading out.
AnimationState Rise() {
    AnimationState s;
    s.Name = "Rise";
    s.PositionKeys = {{0, {0, 0, 0}}, {1, {0, 1, 0}}};
    s.ScaleKeys = {{0, {1, 1, 1}}, {0.5f, {2, 2, 1}}, {1, {1, 1, 1}}};
    s.ColorKeys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    return s;
}

AnimationState Recoil() {
    AnimationState s;
    s.Name = "fire";
    s.PositionKeys = {{0, {0, 0, 0}}, {0.5f, {-1, 0, 0}}, {1, {0, 0, 0}}};
    return s;
}

struct Sample {
    float time;
    float y, scale, alpha;
};

class AnimatorPlay : public ::testing::Test {
protected:
    void SetUp() override {
        object.SetLocalPosition({5, 2, 0});
        object.SetLocalScale({3, 3, 1});
        animator.States = {Rise(), Recoil()};
        scene.RunFrame(kStep);  // Start
    }
    Scene scene;
    GameObject& object = CreateObject("FloatingText");
    Label& label = object.AddComponent<Label>();
    Image& image = object.AddComponent<Image>();
    Animator& animator = object.AddComponent<Animator>();
};

TEST_F(AnimatorPlay, StateChangesPositionScaleAndColourAlongItsKeys) {
    animator.Play("Rise");
    std::vector<Sample> expected = {
        {0, 2, 3, 1},     {0.25f, 2.25f, 4.5f, 0.75f}, {0.5f, 2.5f, 6, 0.5f}, {0.75f, 2.75f, 4.5f, 0.25f}, {1, 3, 3, 0},
        {1.25f, 3, 3, 0},  // finished: holds its last values
    };
    for (const Sample& s : expected) {
        SCOPED_TRACE("t = " + std::to_string(s.time));
        EXPECT_NEAR(animator.StateTime(), s.time, 1e-5f);
        EXPECT_NEAR(object.LocalPosition().y, s.y, 1e-5f);
        EXPECT_EQ(object.LocalPosition().x, 5);
        EXPECT_NEAR(object.LocalScale().x, s.scale, 1e-5f);
        EXPECT_EQ(object.LocalScale().z, 1);
        EXPECT_NEAR(label.GetColor().a, s.alpha, 1e-5f);
        EXPECT_NEAR(image.GetColor().a, s.alpha, 1e-5f);
        EXPECT_EQ(animator.IsPlaying(), s.time < 1);
        scene.RunFrame(kStep);
    }
    EXPECT_EQ(animator.CurrentState(), "Rise");
}

TEST_F(AnimatorPlay, UnknownStateDoesNothingAndThePlayingStateGoesOn) {
    animator.Play("Rise");
    scene.RunFrame(kStep);
    animator.Play("Explode");
    animator.Play("Rise", 1);  // no such state on layer 1
    EXPECT_EQ(animator.CurrentState(), "Rise");
    EXPECT_EQ(animator.CurrentState(1), "");
    EXPECT_NEAR(object.LocalPosition().y, 2.25f, 1e-5f);
    scene.RunFrame(kStep);
    EXPECT_NEAR(object.LocalPosition().y, 2.5f, 1e-5f);

    Scene other;
    GameObject& idle = CreateObject("idle");
    idle.SetLocalPosition({1, 1, 1});
    idle.AddComponent<Animator>().Play("fire");  // an animator with no states at all
    other.RunFrame(kStep);
    EXPECT_EQ(idle.LocalPosition(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(idle.GetComponent<Animator>()->IsPlaying());
}

TEST_F(AnimatorPlay, PlayingAgainRestartsWithoutLeavingTheInterruptedOffsetBehind) {
    for (int shot = 0; shot < 3; ++shot) {
        animator.Play("fire");
        scene.RunFrame(kStep);  // half way back: x − 0.5
        EXPECT_NEAR(object.LocalPosition().x, 4.5f, 1e-5f);
    }
    // The game moves the object meanwhile; the animation's offset stays on top of it.
    object.SetLocalPosition(object.LocalPosition() + Vector3{10, 0, 0});
    scene.RunFrame(kStep);
    EXPECT_NEAR(object.LocalPosition().x, 14, 1e-5f);
    for (int i = 0; i < 3; ++i) scene.RunFrame(kStep);
    EXPECT_NEAR(object.LocalPosition().x, 15, 1e-5f);
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(AnimatorPlay, ARectTransformAddedLaterTakesThePositionKeysFromThen) {
    animator.Play("fire");
    for (int i = 0; i < 5; ++i) scene.RunFrame(kStep);  // played through: back where it began
    EXPECT_NEAR(object.LocalPosition().x, 5, 1e-5f);
    auto& rect = object.AddComponent<RectTransform>();
    rect.Position = {100, 0};
    animator.Play("fire");
    scene.RunFrame(kStep);
    EXPECT_NEAR(rect.Position.x, 99.5f, 1e-4f);
    EXPECT_NEAR(object.LocalPosition().x, 5, 1e-5f);
}

TEST(AnimatorStates, LoopingDefaultStateStartsItselfAndMovesAUserInterfaceElementInCanvasUnits) {
    Scene scene;
    GameObject& button = CreateObject("PulsingButton");
    auto& rect = button.AddComponent<RectTransform>();
    rect.Position = {100, 0};
    Animator& animator = button.AddComponent<Animator>();
    AnimationState bob;
    bob.Name = "Bob";
    bob.Loop = true;
    bob.PositionKeys = {{0, {0, 0, 0}}, {0.5f, {0, -20, 0}}, {1, {0, 0, 0}}};
    animator.States = {bob};
    animator.DefaultState = "Bob";

    scene.RunFrame(kStep);  // Start plays it
    EXPECT_EQ(animator.CurrentState(), "Bob");
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        scene.RunFrame(kStep);
        ys.push_back(rect.Position.y);
    }
    std::vector<float> expected = {-10, -20, -10, 0, -10, -20};
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], expected[i], 1e-4f) << i;
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(rect.Position.x, 100);
    EXPECT_EQ(button.LocalPosition(), (Vector3{}));
}

}  // namespace

namespace {

// The angle about z in (-180, 180], so turns compare whatever way the rotation writes them.
float TurnOf(const GameObject& object) {
    float z = std::fmod(object.LocalEulerAngles().z, 360.0f);
    if (z > 180) z -= 360;
    if (z <= -180) z += 360;
    return z;
}

TEST(AnimatorRotation, RotationKeysTurnTheObjectOnTopOfItsOwnTurnAndAreTakenBackOnReplay) {
    Scene scene;
    GameObject& barrel = CreateObject("Barrel");
    barrel.SetLocalEulerAngles({0, 0, 10});  // the turret's own aim
    auto& animator = barrel.AddComponent<Animator>();
    AnimationState kick;
    kick.Name = "fire";
    kick.RotationKeys = {{0, 0}, {0.5f, 20}, {1, 0}};
    AnimationState spin;
    spin.Name = "roll";
    spin.Layer = 1;
    spin.Loop = true;
    spin.RotationKeys = {{0, 0}, {1, -360}};
    animator.States = {kick, spin};
    scene.RunFrame(kStep);

    animator.Play("fire");
    const std::vector<std::pair<float, float>> turns = {{0, 10}, {0.25f, 20}, {0.5f, 30}, {0.75f, 20}, {1, 10}};
    for (auto [time, degrees] : turns) {
        SCOPED_TRACE("t = " + std::to_string(time));
        EXPECT_NEAR(TurnOf(barrel), degrees, 1e-3f);
        scene.RunFrame(kStep);
    }
    animator.Play("fire");
    scene.RunFrame(kStep);
    animator.Play("fire");  // replayed half way: the kick taken back, not piled up
    EXPECT_NEAR(TurnOf(barrel), 10, 1e-3f);

    // A looping spin keeps turning past a whole turn on its own layer.
    animator.Play("roll", 1);
    for (int i = 0; i < 5; ++i) scene.RunFrame(kStep);  // 1.25 s: a whole turn and a quarter
    EXPECT_NEAR(TurnOf(barrel), 10 - 90, 1e-3f);        // the kick is over by then
}

}  // namespace

namespace {

TEST(AnimatorLeadIn, ALoopWithALeadInPlaysTheKeysBeforeItOnceThenRepeatsTheRest) {
    Scene scene;
    GameObject& truck = CreateObject("Truck");
    auto& animator = truck.AddComponent<Animator>();
    AnimationState go;
    go.Name = "Go";
    go.Loop = true;
    go.LoopFrom = 1;
    // A lurch up to 4 and back over the first second, then a bob of 1 every second.
    go.PositionKeys = {{0, {0, 0, 0}}, {0.5f, {0, 4, 0}}, {1, {0, 0, 0}}, {1.5f, {0, 1, 0}}, {2, {0, 0, 0}}};
    animator.States = {go};
    scene.RunFrame(kStep);

    animator.Play("Go");
    std::vector<float> ys;
    for (int i = 0; i < 16; ++i) {
        ys.push_back(truck.LocalPosition().y);
        scene.RunFrame(kStep);
    }
    const std::vector<float> expected = {0, 2, 4, 2, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f};
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], expected[i], 1e-4f) << "t = " << 0.25f * i;
    EXPECT_TRUE(animator.IsPlaying());
}

TEST(AnimatorFollowers, FollowersPlayTheSameStateOnTheSameLayerButNotTheirOwnFollowers) {
    Scene scene;
    GameObject& truck = CreateObject("Truck");
    GameObject& wheel = CreateObject("Wheel", &truck);
    GameObject& hubcap = CreateObject("Hubcap", &wheel);
    auto& lead = truck.AddComponent<Animator>();
    auto& wheelAnimator = wheel.AddComponent<Animator>();
    auto& hubcapAnimator = hubcap.AddComponent<Animator>();
    AnimationState spin;
    spin.Name = "Go";
    spin.Loop = true;
    spin.RotationKeys = {{0, 0}, {1, -360}};
    AnimationState rest;
    rest.Name = "Stop";
    wheelAnimator.States = {spin, rest};
    hubcapAnimator.States = {spin};
    lead.Followers = {Ref<Animator>(&wheelAnimator), Ref<Animator>(&lead)};  // itself: played once only
    wheelAnimator.Followers = {Ref<Animator>(&hubcapAnimator)};
    scene.RunFrame(kStep);

    lead.Play("Go");  // the lead has no "Go" of its own: its followers play it all the same
    EXPECT_EQ(lead.CurrentState(), "");
    EXPECT_EQ(wheelAnimator.CurrentState(), "Go");
    EXPECT_EQ(hubcapAnimator.CurrentState(), "") << "a follower's followers are not played";
    scene.RunFrame(kStep);
    EXPECT_NEAR(TurnOf(wheel), -90, 1e-3f);

    lead.Play("Go", 1);  // no state on that layer anywhere: the spin goes on
    EXPECT_EQ(wheelAnimator.CurrentState(), "Go");
    lead.Play("Stop");
    EXPECT_EQ(wheelAnimator.CurrentState(), "Stop");
    EXPECT_NEAR(TurnOf(wheel), 0, 1e-3f) << "the spin is taken back";
}

}  // namespace
