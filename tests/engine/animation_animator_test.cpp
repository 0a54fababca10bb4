// Animators: named states of keyframed position, rotation, scale and colour, played and ticked by the frame.
#include "core_test_support.h"

#include "platform/Animation.h"
#include "platform/Camera.h"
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

namespace {

// A scene object far from the view: its frames are put on it later, and to the bit as in view.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool operator==(const Pose&) const = default;
};

struct FarRun {
    int farFrom = 0, farUntil = 0;  // frames during which the camera looks far away
    int poseNowAt = -1;             // the frame before which PoseNow is called
};

struct RunPoses {
    std::vector<Pose> afterFrame;  // the object's local pose after every frame
    Pose posedNow;                 // right after PoseNow
};

constexpr int kRunFrames = 80;
constexpr int kReplayEvery = 13;  // replayed before each recoil ends, as a boosted gun's is
constexpr int kLastPlay = 39;

/// A recoil of the tank's kind (position, turn and squash, 0.22 s) played every 13 frames of 1/60 s
/// up to frame 39 on an object turned and placed at odd values.
RunPoses RecoilPoses(FarRun run) {
    Scene scene;
    GameObject& cameraObject = CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 5;
    GameObject& tank = CreateObject("Tank");
    tank.SetLocalPosition({0.3f, 0.1f, 0});
    tank.SetLocalEulerAngles({0, 0, 7.3f});
    tank.SetLocalScale({0.7f, 0.7f, 1});
    auto& animator = tank.AddComponent<Animator>();
    AnimationState fire;
    fire.Name = "fire";
    fire.PositionKeys = {{0, {0, 0, 0}}, {0.04f, {-0.14f, 0.01f, 0}}, {0.22f, {0, 0, 0}}};
    fire.RotationKeys = {{0, 0}, {0.04f, 1.5f}, {0.22f, 0}};
    fire.ScaleKeys = {{0, {1, 1, 1}}, {0.07f, {1.03f, 0.94f, 1}}, {0.22f, {1, 1, 1}}};
    animator.States = {fire};
    RunPoses poses;
    auto pose = [&] { return Pose{tank.LocalPosition(), tank.LocalRotation(), tank.LocalScale()}; };
    for (int frame = 0; frame < kRunFrames; ++frame) {
        const bool far = frame >= run.farFrom && frame < run.farUntil;
        cameraObject.SetPosition({far ? 1000.0f : 0.0f, 0, -10});
        if (frame % kReplayEvery == 0 && frame <= kLastPlay) animator.Play("fire");
        if (frame == run.poseNowAt) {
            animator.PoseNow();
            poses.posedNow = pose();
        }
        scene.RunFrame(kFrame);
        poses.afterFrame.push_back(pose());
    }
    return poses;
}

TEST(AnimatorFarFromTheView, FramesLeftOutArePutOnTheObjectOnceItIsNearAgainToTheBit) {
    const std::vector<Pose> inView = RecoilPoses({}).afterFrame;
    const FarRun run{.farFrom = 5, .farUntil = 45, .poseNowAt = 30};
    const RunPoses caughtUp = RecoilPoses(run);
    const std::vector<Pose>& poses = caughtUp.afterFrame;
    for (int frame = 1; frame < kRunFrames; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const bool far = frame >= run.farFrom && frame < run.farUntil;
        const bool played = frame % kReplayEvery == 0 && frame <= kLastPlay;
        if (!far) {
            EXPECT_TRUE(poses[frame] == inView[frame]) << "near the view: the pose of playing in view";
        } else if (!played && frame > run.farFrom && frame != run.poseNowAt) {
            EXPECT_TRUE(poses[frame] == poses[frame - 1]) << "far from the view the object stays where it is";
        }
    }
    EXPECT_TRUE(caughtUp.posedNow == inView[run.poseNowAt - 1]) << "asked for, the pose is the one in view";
    EXPECT_FALSE(inView[20] == inView[19]) << "the recoil moves the object in view";
}

TEST(AnimatorFarFromTheView, AStateThatEndsFarFromTheViewLeavesItsEndPose) {
    const std::vector<Pose> inView = RecoilPoses({}).afterFrame;
    const std::vector<Pose> neverSeen = RecoilPoses({.farFrom = 0, .farUntil = kRunFrames}).afterFrame;
    EXPECT_TRUE(neverSeen.back() == inView.back());
    EXPECT_TRUE(neverSeen[kLastPlay + 5] == neverSeen[kLastPlay + 4]) << "not moved while it plays";
}

}  // namespace
