// The camera model: projection to the screen, rays through screen points, the main camera.
#include "ui_test_support.h"

#include "platform/Camera.h"
#include "platform/Geometry.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTest;

namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 eulerAngles;
    int screenWidth, screenHeight;
};

// UIScene is already a gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class CameraProjection : public UIScene, public ::testing::WithParamInterface<CameraCase> {
protected:
    // Both the orthographic size and the field of view are set, whichever kind of camera the case
    // asks for, and the flag decides which one counts. The test on the frame's view ignores the
    // returned reference and reaches this camera through Camera's static functions.
    Camera& Make() {
        const CameraCase& c = GetParam();
        SetScreenSize(c.screenWidth, c.screenHeight);
        GameObject& object = CreateObject("Main Camera");
        object.SetPosition(c.position);
        object.SetEulerAngles(c.eulerAngles);
        Camera& camera = object.AddComponent<Camera>();
        camera.Orthographic = c.orthographic;
        camera.OrthographicSize = 6;
        camera.FieldOfView = 50;
        return camera;
    }
};

// Project a world point, cast the ray through that screen point: the ray passes through the point.
TEST_P(CameraProjection, RayThroughTheProjectionOfAPointPassesThroughThePoint) {
    Camera& camera = Make();
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3, -1, 2}, Vector3{-7, 4, 15}, Vector3{12, 2, -3}}) {
        Vector3 screen = camera.WorldToScreenPoint(world);
        // The z of a screen point is its depth in front of the camera. With the camera at z -20,
        // unturned, the nearest test point at z -3 has depth 17.
        ASSERT_GT(screen.z, camera.NearClipPlane) << "the case must keep its points in front of the camera";
        Ray ray = camera.ScreenPointToRay(screen.XY());
        // The dot product is the distance along the ray only because the direction has unit
        // length, which is checked below.
        float along = Vector3::Dot(world - ray.Origin, ray.Direction);
        EXPECT_GT(along, 0);
        EXPECT_NEAR(Vector3::Distance(ray.GetPoint(along), world), 0, 1e-3f);
        EXPECT_NEAR(ray.Direction.Magnitude(), 1, 1e-5f);

        // The depth in screen.z is what makes this an exact inverse. The plane variant below gets
        // only the pixel and takes the missing depth from the plane's world z.
        Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(Vector3::Distance(back, world), 0, 1e-3f);
        auto onPlane = camera.ScreenToWorldPointOnPlane(screen.XY(), world.z);
        ASSERT_TRUE(onPlane.has_value());
        EXPECT_NEAR(Vector3::Distance(*onPlane, world), 0, 1e-3f);
    }
}

// The view kept for the frame tells near from far as the camera's projection does.
TEST_P(CameraProjection, TheFramesViewFindsTheSamePointsNearItAsTheProjection) {
    Make();
    // The grid has 17 by 17 by 6 points, 1734 in all, reaching well past the view on the sides and
    // in depth.
    int near = 0, far = 0;
    for (float x = -61; x < 61; x += 7.3f) {
        for (float y = -41; y < 41; y += 5.1f) {
            for (float z = -12; z < 40; z += 9.7f) {
                const bool expected = Camera::NearMainView({x, y, z});
                EXPECT_EQ(Camera::NearMainViewOfFrame({x, y, z}), expected) << x << ", " << y << ", " << z;
                ++(expected ? near : far);
            }
        }
    }
    // Without points on both sides the comparison would prove little: two functions that gave one
    // constant answer would agree everywhere.
    EXPECT_GT(near, 10);
    EXPECT_GT(far, 10);
}

// The last argument turns each case's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraProjection,
                         ::testing::Values(CameraCase{"Perspective", false, {0, 2, -20}, {}, 720, 1280},
                                           CameraCase{"PerspectiveWideScreenAside", false, {5, 1, -25}, {}, 1600, 900},
                                           CameraCase{"PerspectiveTurned", false, {0, 8, -20}, {15, -10, 0}, 720, 1280},
                                           CameraCase{"Orthographic", true, {1, 0, -10}, {}, 720, 1280},
                                           CameraCase{
                                               "OrthographicTurned", true, {0, 0, -30}, {10, 20, 0}, 1080, 2400}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(UIScene, UnturnedCameraLooksAlongZWithYUpOnTheScreen) {
    GameObject& object = CreateObject("Camera");
    object.SetPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.FieldOfView = 90;  // half height at depth 10 is 10 world units

    // The screen is 720 by 1280, so its centre is 360, 640. At depth 10 the height of 20 units
    // covers 1280 pixels, 64 per unit; the point 10 units up lands at 640 - 640 = 0, so screen y
    // grows downwards.
    EXPECT_EQ(camera.WorldToScreenPoint({0, 0, 0}), (Vector3{360, 640, 10}));
    Vector3 top = camera.WorldToScreenPoint({0, 10, 0});
    EXPECT_NEAR(top.y, 0, 1e-3f);
    Vector3 right = camera.WorldToScreenPoint({10 * 720.0f / 1280.0f, 0, 0});
    EXPECT_NEAR(right.x, 720, 1e-3f);
    EXPECT_NEAR(camera.PixelsPerUnitAt(10), 64, 1e-3f);
    EXPECT_NEAR(camera.PixelsPerUnitAt(20), 32, 1e-3f);  // twice as far, half as big

    Ray centre = camera.ScreenPointToRay({360, 640});
    EXPECT_NEAR(Vector3::Distance(centre.Direction, {0, 0, 1}), 0, 1e-6f);
    EXPECT_FALSE(camera.ScreenToWorldPointOnPlane({360, 640}, -20).has_value());  // behind it

    camera.Orthographic = true;
    camera.OrthographicSize = 4;
    // The orthographic size is half the height, so 4 units up is the top edge at depth 17 as at
    // any other.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 4, 7}).y, 0, 1e-3f);  // depth does not shrink it
    EXPECT_NEAR(camera.PixelsPerUnitAt(3), camera.PixelsPerUnitAt(300), 1e-4f);

    EXPECT_FLOAT_EQ(camera.Aspect(), 720.0f / 1280.0f);
    SetScreenSize(1280, 720);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1280.0f / 720.0f);
    // A set aspect holds in place of the screen's until ResetAspect, after which it is width over
    // height again.
    camera.SetAspect(2);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1280.0f / 720.0f);
}

// The order in which cameras were shown decides, not the order of creation: hiding the first and
// showing it again puts it behind the second.
TEST_F(UIScene, MainCameraIsTheFirstShownOneOfTheRunningScene) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject& first = CreateObject("First");
    Camera& a = first.AddComponent<Camera>();
    GameObject& second = CreateObject("Second");
    Camera& b = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &a);
    first.SetActive(false);
    EXPECT_EQ(Camera::Main(), &b);
    first.SetActive(true);  // shown again: now after the second
    EXPECT_EQ(Camera::Main(), &b);
    Destroy(second);
    Frame();
    EXPECT_EQ(Camera::Main(), &a);
    {
        Scene other;  // becomes the running scene, with no camera
        EXPECT_EQ(Camera::Main(), nullptr);
    }
    // The fixture's scene is made current explicitly, so the last check does not depend on what
    // the end of the other scene leaves behind.
    scene.MakeCurrent();
    EXPECT_EQ(Camera::Main(), &a);
}

// Raycast returns false for two different reasons, and the distance tells them apart: 0 for a
// parallel ray, negative for a plane behind the origin. From z 10 looking along +z, the plane at z
// 5 gives -5.
TEST(PlaneRaycast, ParallelRayGivesZeroAndPlaneBehindGivesNegativeDistance) {
    Plane ground({0, 0, 1}, {0, 0, 5});
    float enter = -1;
    EXPECT_TRUE(ground.Raycast({{0, 0, 0}, {0, 0, 1}}, enter));
    EXPECT_FLOAT_EQ(enter, 5);
    EXPECT_FALSE(ground.Raycast({{0, 0, 0}, {1, 0, 0}}, enter));
    EXPECT_EQ(enter, 0);
    EXPECT_FALSE(ground.Raycast({{0, 0, 10}, {0, 0, 1}}, enter));
    EXPECT_FLOAT_EQ(enter, -5);
}

}  // namespace
