// The clouds and the trees: where they appear, how they drift, when clouds go.
#include "engine/core/CodeTemplate.h"
#include "engine/core/Scene.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Visuals.h"
#include "presentation/Cloud.h"
#include "presentation/CloudSpawner.h"
#include "presentation/MoveCamera.h"
#include "presentation/TreeSpawner.h"

#include <gtest/gtest.h>

#include <vector>

using Decoration::Tarnbolt::Cloud;
using Decoration::Tarnbolt::CloudSpawner;
using Decoration::Tarnbolt::TreeSpawner;

namespace {

// The step handed to RunFrame. The tolerances in the drift test are one such step, because an
// arrival is seen at the end of a frame.
constexpr float kFrame = 1.0f / 60.0f;

// Looks at the direct children of the root and leaves out objects already marked for removal, so a
// cloud stops counting as soon as it is dismissed. The result keeps child order, which the
// planting tests rely on when they turn an index into a stretch number.
std::vector<Engine::GameObject*> TopLevelNamed(Engine::Scene& scene, const std::string& name) {
    std::vector<Engine::GameObject*> found;
    Engine::GameObject& root = scene.Root();
    for (int i = 0; i < root.ChildCount(); ++i)
        if (root.Child(i).Name() == name && !root.Child(i).IsBeingRemoved()) found.push_back(&root.Child(i));
    return found;
}

// The templates are members because the spawners hold them by pointer, so they have to stay alive
// for the whole test.
class Scenery : public ::testing::Test {
protected:
    // The fixed seed makes the random places and speeds the same on each run. CreateObject names
    // no scene, so the scene member has to exist before this is called.
    void SetUp() override {
        Engine::Random::Seed(7);
        cameraController = &Engine::CreateObject("CameraControl").AddComponent<Tarnbolt::MoveCamera>();
        // With x 20 the line where clouds are removed lies at 20 + 60 = 80, the place used in the
        // removal test.
        cameraController->PositiveLimitPosition = {20, 5, -5};
    }

    Engine::Scene scene;
    Tarnbolt::MoveCamera* cameraController = nullptr;
    Engine::CodeTemplate cloudTemplate{"Cloud", [](Engine::GameObject& root) {
                                           root.SetName("Cloud");
                                           root.AddComponent<Cloud>();
                                       }};
    Engine::CodeTemplate treeTemplate{"Tree", [](Engine::GameObject& root) { root.SetName("Tree"); }};
};

// Fills in the fields but leaves Init to the caller, since Init places the first clouds from these
// values.
CloudSpawner& MakeCloudSpawner(const Engine::Template& cloud, float spawnDelay) {
    auto& spawner = Engine::CreateObject("CloudSpawner").AddComponent<CloudSpawner>();
    spawner.CloudTemplate = &cloud;
    spawner.SpawnPosition = {-30, 12, 20};
    // Full sizes of a box centred on SpawnPosition: y 12 ± 3 gives 9 to 15 and z 20 ± 5 gives 15
    // to 25. The width in x does not spread the clouds, which start at exactly -30.
    spawner.SpawnArea = {4, 6, 10};
    spawner.SpawnDelay = spawnDelay;
    spawner.SpeedCloud = 3;
    return spawner;
}

TEST_F(Scenery, InitPlacesFiveCloudsOnTheStartLineSpreadOverTheBoxWithSpeedsInRange) {
    // No frame runs before the checks, so nothing has drifted yet and x can be compared exactly.
    MakeCloudSpawner(cloudTemplate, 8).Init();
    auto clouds = TopLevelNamed(scene, "Cloud");
    ASSERT_EQ(clouds.size(), 5u);
    for (auto* cloud : clouds) {
        Engine::Vector3 p = cloud->Position();
        EXPECT_EQ(p.x, -30);
        EXPECT_GE(p.y, 9);
        EXPECT_LE(p.y, 15);
        EXPECT_GE(p.z, 15);
        EXPECT_LE(p.z, 25);
        float speed = cloud->GetComponent<Cloud>()->speed;
        EXPECT_GE(speed, 1);
        EXPECT_LE(speed, 3);
    }
}

TEST_F(Scenery, CloudsDriftRightAtTheirSpeedAndNewOnesComeAfterPausesBetweenTheBounds) {
    struct Case {
        float spawnDelay;
        double shortest, longest;  // bounds of every pause between two clouds
    };
    // The pause lies between the delay and 3 seconds, whichever is smaller: 8 gives 3 to 8, while
    // 1.5 gives 1.5 to 3.
    for (Case c : {Case{8, 3, 8}, Case{1.5f, 1.5, 3}}) {
        SCOPED_TRACE(c.spawnDelay);
        // A scene for each case, so that time starts at zero and the count at the five clouds of
        // Init.
        Engine::Scene local;
        auto& controller = Engine::CreateObject("CameraControl").AddComponent<Tarnbolt::MoveCamera>();
        // Far enough that no cloud leaves during the minute: the fastest gets to about -30 + 3 ×
        // 60 = 150, well short of 1060. A removal would hide an arrival in the count and leave
        // `first` dangling.
        controller.PositiveLimitPosition = {1000, 0, 0};
        MakeCloudSpawner(cloudTemplate, c.spawnDelay).Init();
        Engine::GameObject* first = TopLevelNamed(local, "Cloud").front();
        float speed = first->GetComponent<Cloud>()->speed;

        std::vector<double> arrivals;
        std::size_t seen = 5;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            local.RunFrame(kFrame);
            std::size_t now = TopLevelNamed(local, "Cloud").size();
            if (now > seen) arrivals.push_back(local.Time());
            seen = now;
        }
        // The first cloud moved from its first frame after Start: one frame less than the run.
        EXPECT_NEAR(first->Position().x, -30 + speed * kFrame * (60 * 60 - 1), 0.05);
        // Even if every pause took the full 8 seconds, seven would fit in the minute: 7 × 8 = 56.
        ASSERT_GE(arrivals.size(), 7u);
        // Starting from zero also tests the wait between Init and the first new cloud.
        double previous = 0;
        for (double at : arrivals) {
            EXPECT_GE(at - previous, c.shortest - kFrame);
            EXPECT_LE(at - previous, c.longest + kFrame);
            previous = at;
        }
    }
}

TEST_F(Scenery, ACloudIsRemovedOnceItReachesSixtyPastTheCameraLimitWhichFollowsTheRow) {
    auto* controller = cameraController;
    Engine::GameObject& cloud = Engine::Instantiate(&cloudTemplate, {80, 0, 0});  // exactly on the line
    // A Ref turns false when its object is gone, so the removal can be tested without touching the
    // object through a plain reference.
    Engine::Ref<Engine::GameObject> onLine(cloud);
    Engine::GameObject& behind = Engine::Instantiate(&cloudTemplate, {79, 0, 0});
    // Standing still at 79, one unit short of the line, this cloud can go only if the line comes
    // to it.
    behind.GetComponent<Cloud>()->speed = 0;
    Engine::Ref<Engine::GameObject> behindLine(behind);
    scene.RunFrame(kFrame);  // Start
    scene.RunFrame(kFrame);  // first drift and test
    EXPECT_FALSE(onLine);
    EXPECT_TRUE(behindLine);

    // Any limit of 19 or less brings the line to 79 or below.
    controller->SetupLimitX(10);  // the line moves left with the limit
    scene.RunFrame(kFrame);
    scene.RunFrame(kFrame);
    EXPECT_FALSE(behindLine);
}

// Init plants nothing here: the twelve trees are three AddArea calls of four each.
TEST_F(Scenery, EachAreaPlantsOneStretchBesideThePreviousInTheLowerHalfOfTheBox) {
    auto& trees = Engine::CreateObject("TreeSpawner").AddComponent<TreeSpawner>();
    ASSERT_EQ(TreeSpawner::Instance.Get(), &trees);
    trees.TreeTemplate = &treeTemplate;
    trees.NumTree = 4;
    trees.SpawnPosition = {0, 2, 10};
    trees.SpawnArea = {12, 4, 6};
    trees.TreeRotate = {0, 30, 0};
    trees.Init();
    for (int i = 0; i < 3; ++i) trees.AddArea();

    auto planted = TopLevelNamed(scene, "Tree");
    ASSERT_EQ(planted.size(), 12u);
    for (std::size_t i = 0; i < planted.size(); ++i) {
        // Integer division gives the stretch: trees 0 to 3 centre on x 0, 4 to 7 on 12 and 8 to 11
        // on 24.
        float centre = 12.0f * static_cast<float>(i / 4);
        Engine::Vector3 p = planted[i]->Position();
        EXPECT_GE(p.x, centre - 6) << i;
        EXPECT_LE(p.x, centre + 6) << i;
        // The box spans y 0 to 4 around its centre at 2, but trees stay between its bottom and its
        // centre.
        EXPECT_GE(p.y, 0) << i;
        EXPECT_LE(p.y, 2) << i;
        EXPECT_GE(p.z, 7) << i;
        EXPECT_LE(p.z, 13) << i;
        Engine::Vector3 turn = planted[i]->LocalEulerAngles();
        // Euler angles may read back as 0 to 360, so a turn of -20 that comes as 340 is folded
        // back before it is compared with 30.
        float y = turn.y > 180 ? turn.y - 360 : turn.y;
        EXPECT_LE(std::abs(y), 30.01f) << i;
        EXPECT_NEAR(turn.x, 0, 0.01) << i;
    }
    // SpawnPosition doubles as the cursor for the next stretch and moves by the area's width on
    // each call: 3 × 12 = 36.
    EXPECT_EQ(trees.SpawnPosition, (Engine::Vector3{36, 2, 10}));

    // With no trees to plant the cursor still advances, from 36 to 48, leaving an empty stretch.
    trees.NumTree = 0;
    trees.AddArea();
    EXPECT_EQ(TopLevelNamed(scene, "Tree").size(), 12u);
    EXPECT_EQ(trees.SpawnPosition, (Engine::Vector3{48, 2, 10}));
}

}  // namespace

namespace {

// A cloud far from the camera's view: its object stays put and takes its drifted place once near.
std::vector<Engine::Vector3> CloudPositions(int farFrom, int farUntil) {
    Engine::Scene scene;
    Engine::GameObject& cameraObject = Engine::CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 5;
    Engine::CodeTemplate cloudTemplate{"Cloud", [](Engine::GameObject& root) { root.AddComponent<Cloud>(); }};
    Engine::GameObject& cloud = Engine::Instantiate(&cloudTemplate, {-2.3f, 1.7f, 0.9f});
    cloud.GetComponent<Cloud>()->speed = 1.37f;
    std::vector<Engine::Vector3> positions;
    for (int frame = 0; frame < 120; ++frame) {
        // The range is half open: (30, 90) is far in frames 30 to 89, and (0, 0) is never far.
        const bool far = frame >= farFrom && frame < farUntil;
        // The camera moves before the frame runs, so that frame already works with the new view.
        cameraObject.SetPosition({far ? 500.0f : 0.0f, 0, -10});
        scene.RunFrame(kFrame);
        positions.push_back(cloud.Position());
    }
    return positions;
}

TEST(CloudFarFromTheView, StandsStillFarAwayAndIsWhereDriftingInViewPutsItOnceNearAgain) {
    const std::vector<Engine::Vector3> inView = CloudPositions(0, 0);
    const std::vector<Engine::Vector3> away = CloudPositions(30, 90);
    // Frame 30 is the first far one, so its position is the one to be held through frame 89.
    for (int frame = 31; frame < 90; ++frame) EXPECT_EQ(away[frame], away[30]) << "frame " << frame;
    // The last frame before leaving, the first one back and the final one must match exactly, not
    // just closely: the time away may not add a rounding difference.
    for (int frame : {29, 90, 119}) EXPECT_EQ(away[frame], inView[frame]) << "frame " << frame;
    // Proves that the cloud really drifts in that span; a cloud that never moved would pass the
    // checks above.
    EXPECT_NE(inView[90], inView[30]);
}

}  // namespace

namespace {

// Trees far from the view: bare objects holding their places until the view comes near or the whole
// scene is asked for, then the very trees that planting them whole makes.
struct PlantedTree {
    // Tells the two states apart: 0 for a bare object, 1 once the template has added its
    // rectangle.
    int components = 0;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 scale;
};

// None makes no camera at all and serves as the reference that the other two runs are compared
// with.
enum class View { None, AtTheStartThenAtX120, AtTheStartThenTheWholeSceneAsked };

std::vector<PlantedTree> PlantTwentyStretches(View view) {
    Engine::Scene scene;
    // The same seed in each run lets trees be compared one by one, which holds only if a bare tree
    // takes its random place just as a whole one does.
    Engine::Random::Seed(7);
    Engine::CodeTemplate treeTemplate{"Tree", [](Engine::GameObject& root) {
                                          root.SetLocalScale({1.7f, 1.7f, 1.7f});
                                          root.AddComponent<Engine::FilledRectangle>();
                                      }};
    Engine::GameObject* eye = nullptr;
    if (view != View::None) {
        eye = &Engine::CreateObject("Camera");
        eye->SetPosition({0, 0, -10});
        auto& camera = eye->AddComponent<Engine::Camera>();
        camera.Orthographic = true;
        camera.OrthographicSize = 5;
        camera.SetAspect(0.5f);  // near: stretch centres within 3 × 5 × 0.5 + 12 units of the camera's x
    }
    auto& trees = Engine::CreateObject("TreeSpawner").AddComponent<TreeSpawner>();
    trees.TreeTemplate = &treeTemplate;
    trees.NumTree = 3;
    trees.SpawnPosition = {0, 2, 10};
    trees.SpawnArea = {12, 4, 6};
    trees.TreeRotate = {0, 30, 0};
    for (int i = 0; i < 20; ++i) trees.AddArea();
    scene.RunFrame(kFrame);
    if (view == View::AtTheStartThenAtX120) {
        eye->SetPosition({120, 0, -10});
        scene.RunFrame(kFrame);
    }
    // No frame follows, so the trees have to be complete by the time Raise returns.
    if (view == View::AtTheStartThenTheWholeSceneAsked) Engine::WholeSceneAsked.Raise();

    std::vector<PlantedTree> planted;
    for (Engine::GameObject* tree : TopLevelNamed(scene, "Tree"))
        planted.push_back({tree->ComponentCount(), tree->Position(), tree->LocalRotation(), tree->LocalScale()});
    return planted;
}

TEST(FarTrees, AreBareInTheirPlacesUntilTheViewComesNearThenTheTreesPlantingThemWholeMakes) {
    const std::vector<PlantedTree> whole = PlantTwentyStretches(View::None);
    ASSERT_EQ(whole.size(), 60u);
    for (View view : {View::AtTheStartThenAtX120, View::AtTheStartThenTheWholeSceneAsked}) {
        const std::vector<PlantedTree> planted = PlantTwentyStretches(view);
        ASSERT_EQ(planted.size(), whole.size());
        for (std::size_t i = 0; i < planted.size(); ++i) {
            const int stretch = static_cast<int>(i / 3);
            // The reach is 7.5 + 12 = 19.5 units. From x 0 it covers centres 0 and 12 but not 24;
            // from x 120 it covers 108 to 132 but not 96 or 144. Stretches 0 and 1 stay whole
            // after the camera has left them.
            const bool near = stretch <= 1 || (stretch >= 9 && stretch <= 11);  // x 0, 12 and 108 … 132
            const bool madeWhole = near || view == View::AtTheStartThenTheWholeSceneAsked;
            EXPECT_EQ(planted[i].position, whole[i].position) << i;
            EXPECT_EQ(planted[i].components, madeWhole ? 1 : 0) << i;
            // A bare tree owes only its position; rotation and scale are compared once it is
            // whole.
            if (!madeWhole) continue;
            EXPECT_EQ(planted[i].rotation, whole[i].rotation) << i;
            EXPECT_EQ(planted[i].scale, whole[i].scale) << i;
        }
    }
}

}  // namespace
