// Camera control: drag, glide, pinch, the limit box, switching off; and the fit to the screen.
#include "platform/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/ui/ScreenControl.h"
#include "platform/Scene.h"
#include "presentation/CameraConstantWidth.h"
#include "presentation/MoveCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Tarnbolt::MoveCamera;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A camera 20 units in front of the plane z = 0, with MoveCamera steering it. Tests feed touches
// into the shared input between frames, and the scene's frames turn them into movement. The limits
// are set well away from the start, so a short drag is not cut off by them.
class CameraControl : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SetScreenSize(720, 1280);
        input.Reset();
        // Through this hook the scene's frames call BeginFrame on the input; without it the
        // touches would never pass from one frame's state to the next.
        scene.SetHooks({[] { Engine::InputState::Instance().BeginFrame(); }, {}});
        cameraObject = &Engine::CreateObject("Camera");
        cameraObject->SetPosition({0, 3, -20});
        camera = &cameraObject->AddComponent<Engine::Camera>();
        control = &Engine::CreateObject("CameraControl").AddComponent<MoveCamera>();
        control->cam = camera;
        control->groundZ = 0;
        control->sensitive = 6;
        control->NegativeLimitPosition = {-5, 0, -30};
        control->PositiveLimitPosition = {40, 10, -8};
        // The switch is static and so outlives the control. Each test turns it on here and
        // TearDown turns it off again.
        MoveCamera::SetActiveCamera(true);
    }
    void TearDown() override {
        MoveCamera::SetActiveCamera(false);
        input.Reset();
    }

    Engine::Vector3 Position() const { return cameraObject->Position(); }
    // Uses the same plane as groundZ above. The result is dereferenced unchecked, so the ray
    // through the screen point has to meet that plane.
    Engine::Vector3 Ground(Engine::Vector2 screen) const { return *camera->ScreenToWorldPointOnPlane(screen, 0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(kFrame);
    }
    /// One finger from `from` to `to` in `steps` frames, held down at the end.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 10) {
        // The press gets a frame of its own, so the drag starts exactly at `from`. After that the
        // finger moves in equal parts: from 500 to 300 in ten steps, the first move is to 480.
        input.Press(0, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.Move(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
    }
    // Standing exactly on a limit counts as inside.
    bool InsideBox() const {
        Engine::Vector3 p = Position();
        auto lo = control->NegativeLimitPosition, hi = control->PositiveLimitPosition;
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }

    Engine::Scene scene;
    Engine::InputState& input = Engine::InputState::Instance();
    Engine::GameObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    MoveCamera* control = nullptr;
};

// In each frame the view covers frame time times `sensitive` of the distance left, here 6/60 or a
// tenth. After 120 frames about three millionths of a distance remain, so the long waits below
// count as arrival.
TEST_F(CameraControl, TheGrabbedPointFollowsTheFingerAtTheGlideRate) {
    Frames(120);  // first the glide toward the origin's x and y
    ASSERT_NEAR(Position().x, 0, 1e-3);
    Engine::Vector3 grabbed = Ground({500, 700});
    Drag({500, 700}, {300, 700});
    Engine::Vector3 before = Position();
    Frames(1);  // held still: one more glide step toward the target
    Engine::Vector3 after = Position();
    Frames(240);
    Engine::Vector3 settled = Position();
    // Finger to the left: the view moves right until the grabbed point is under the finger again.
    EXPECT_GT(settled.x, 3);
    EXPECT_NEAR(Ground({300, 700}).x, grabbed.x, 1e-3);
    EXPECT_NEAR(Ground({300, 700}).y, grabbed.y, 1e-3);
    // The distance left before the frame, times a tenth, is what that one frame must have moved.
    EXPECT_NEAR(after.x - before.x, (settled.x - before.x) * kFrame * 6, 1e-3);
    // A drag with one finger leaves the depth untouched.
    EXPECT_EQ(settled.z, -20);
}

TEST_F(CameraControl, AtTheLongestFrameTheGlideLandsOnItsTargetWithoutPassingIt) {
    Frames(120);
    Engine::Vector3 grabbed = Ground({500, 700});
    Drag({500, 700}, {300, 700});
    Frames(240);
    const Engine::Vector3 settled = Position();
    Drag({300, 700}, {500, 700});  // back: the glide's target is where the view began
    // Taken at face value, a frame of 5 seconds would cover 5 times 6, or thirty times the
    // distance left, and throw the view far beyond its target. The checks hold it between the
    // target near 0 and the place it came from.
    for (int i = 0; i < 3; ++i) {
        scene.RunFrame(5);  // a stall: the frame covers the ceiling
        EXPECT_GE(Position().x, -1e-3f) << "never past the target";
        EXPECT_LE(Position().x, settled.x + 1e-3f);
    }
    EXPECT_NEAR(Ground({500, 700}).x, grabbed.x, 1e-3);
}

TEST_F(CameraControl, SwitchedOffNothingMovesNotEvenAnUnfinishedGlide) {
    Drag({500, 700}, {200, 500});
    input.Release(0, {200, 500});
    // Two frames are too few for the glide to end, so there is still movement left for the switch
    // to stop.
    Frames(2);
    MoveCamera::SetActiveCamera(false);
    Engine::Vector3 stopped = Position();
    Drag({100, 600}, {600, 600});
    input.Press(1, {300, 300});
    Frames(1);
    input.Move(0, {700, 600});
    input.Move(1, {100, 100});
    Frames(30);
    // Compared exactly, since even a tiny step of the old glide would be a fault here. Both a drag
    // and a pinch were tried in between.
    EXPECT_EQ(Position(), stopped);
}

TEST_F(CameraControl, APinchMovesAlongDepthByOneUnitPerHundredPixelsAndLiftingAFingerDoesNotJump) {
    input.Press(0, {260, 640});
    input.Press(1, {460, 640});
    Frames(1);
    input.Move(0, {210, 640});  // fingers 300 pixels apart instead of 200
    input.Move(1, {510, 640});
    Frames(1);
    // The fingers moved 100 pixels further apart, so the camera goes one unit closer, from -20 to
    // -19.
    EXPECT_NEAR(Position().z, -19, 1e-4);
    EXPECT_TRUE(control->isZoom);

    Frames(120);  // let the x-y glide settle, fingers still
    Engine::Vector3 beforeLift = Position();
    input.Release(1, {510, 640});
    Frames(1);
    input.Move(0, {212, 641});
    Frames(60);
    EXPECT_FALSE(control->isZoom);
    // The drag restarts from the remaining finger: a two-pixel move, not a jump to it.
    EXPECT_LT(std::abs(Position().x - beforeLift.x), 0.1);
    EXPECT_LT(std::abs(Position().y - beforeLift.y), 0.1);
}

// Runs drags in all directions and pinches both ways, and checks the box after every frame of the
// wait that follows each gesture, so the glide after the fingers lift is covered too.
TEST_F(CameraControl, NeverLeavesTheBoxWhateverTheFingersDo) {
    struct Gesture {
        Engine::Vector2 from, to;
        bool pinch;
    };
    // A pinch gives only the first finger; the second mirrors it across the 720-pixel width. The
    // first pinch widens the gap from 120 to 720 pixels, 6 units closer each time, and the second
    // narrows it from 520 to 20, 5 units back. Six repeats give 36 and 30 units, more than the 12
    // and 22 needed to reach the limits.
    const Gesture gestures[] = {
        {{700, 600}, {0, 600}, false},  {{0, 600}, {720, 600}, false}, {{360, 0}, {360, 1280}, false},
        {{360, 1280}, {360, 0}, false}, {{300, 640}, {0, 640}, true},  {{100, 640}, {350, 640}, true},
        {{0, 0}, {720, 1280}, false},
    };
    // The camera stands at negative z, so the nearest position is the largest z.
    float nearest = Position().z, farthest = Position().z;
    for (const Gesture& g : gestures) {
        for (int repeat = 0; repeat < 6; ++repeat) {
            if (g.pinch) {
                input.Press(0, g.from);
                input.Press(1, {720 - g.from.x, g.from.y});
                Frames(1);
                input.Move(0, g.to);
                input.Move(1, {720 - g.to.x, g.to.y});
                Frames(1);
                input.Release(0, g.to);
                input.Release(1, {720 - g.to.x, g.to.y});
            } else {
                Drag(g.from, g.to, 4);
                input.Release(0, g.to);
            }
            for (int i = 0; i < 20; ++i) {
                Frames(1);
                ASSERT_TRUE(InsideBox()) << Position().x << " " << Position().y << " " << Position().z;
                nearest = std::max(nearest, Position().z);
                farthest = std::min(farthest, Position().z);
            }
        }
    }
    // The pinches ran into both depth limits: apart to the near one, together to the far one.
    EXPECT_EQ(nearest, -8);
    EXPECT_EQ(farthest, -30);
}

// One drag to the left moves the view only part of the way right, so several are made to run into
// the limit. The exact 40, and later 75, show that the view stops on the limit itself.
TEST_F(CameraControl, AfterANewHangarTheViewGoesAsFarRightAsItsX) {
    for (int i = 0; i < 8; ++i) {
        Drag({700, 700}, {20, 700});
        input.Release(0, {20, 700});
        Frames(30);
    }
    EXPECT_EQ(Position().x, 40);
    control->SetupLimitX(75);
    // Only the x of the upper corner may change; height and depth keep their limits.
    EXPECT_EQ(control->PositiveLimitPosition, (Engine::Vector3{75, 10, -8}));
    for (int i = 0; i < 8; ++i) {
        Drag({700, 700}, {20, 700});
        input.Release(0, {20, 700});
        Frames(30);
    }
    EXPECT_EQ(Position().x, 75);
}

// One screen and setting with the result it must give. The name becomes part of the test's name,
// so it has to be unique and made of letters and digits.
struct FitCase {
    const char* name;
    bool orthographic;
    float aspect;
    float widthOrHeight;
    float expected;  // orthographic size or vertical field of view after the fit
};

class CameraFit : public ::testing::TestWithParam<FitCase> {};

// WidthOrHeight chooses what the fit preserves: 0 the design width, 1 the height, and values
// between them a blend. The camera gets its design values before the frame runs, because the fit
// starts from them.
TEST_P(CameraFit, KeepsTheDesignWidthHeightOrABlend) {
    const FitCase& c = GetParam();
    Engine::Scene scene;
    auto& object = Engine::CreateObject("Camera");
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.Orthographic = c.orthographic;
    camera.OrthographicSize = 8;
    camera.FieldOfView = 60;
    camera.SetAspect(c.aspect);
    object.AddComponent<Tarnbolt::CameraConstantWidth>().WidthOrHeight = c.widthOrHeight;
    scene.RunFrame(kFrame);
    EXPECT_NEAR(c.orthographic ? camera.OrthographicSize : camera.FieldOfView, c.expected, 1e-3);
}

// 9 / 16 is the design aspect. A perspective camera of 60° there sees 2·atan(tan 30° · 9/16) wide.
float HorizontalAtDesign() { return 2 * std::atan(std::tan(30 * 0.017453292f) * 9.0f / 16.0f); }
float VerticalFor(float aspect) { return 2 * std::atan(std::tan(HorizontalAtDesign() / 2) / aspect) * 57.29578f; }

// A narrow orthographic view needs 8 · 19.5/16 = 9.75 to keep its width. At 3/4 keeping the width
// takes 6 and keeping the height 8, so halfway is 7. A setting of 3 counts as 1 and leaves the 8
// alone.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFit,
    ::testing::Values(FitCase{"DesignPerspective", false, 9.0f / 16, 0, 60},
                      FitCase{"DesignOrthographic", true, 9.0f / 16, 0, 8},
                      FitCase{"NarrowPerspectiveKeepsWidth", false, 9.0f / 19.5f, 0, VerticalFor(9.0f / 19.5f)},
                      FitCase{"NarrowPerspectiveKeepsHeight", false, 9.0f / 19.5f, 1, 60},
                      FitCase{"NarrowOrthographicKeepsWidth", true, 9.0f / 19.5f, 0, 8 * 19.5f / 16},
                      FitCase{"WideOrthographicHalfway", true, 3.0f / 4, 0.5f, (8 * (9.0f / 12) + 8) / 2},
                      FitCase{"BlendClampedAboveOne", true, 3.0f / 4, 3, 8}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
