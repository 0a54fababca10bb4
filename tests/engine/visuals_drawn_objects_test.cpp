// The scene's lists of what draws: they follow objects as they come, go, hide and change parent,
// and a view finds what may be in it without looking at the rest of a long row.
#include "core_test_support.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScreenControl.h"
#include "engine/visuals/CameraProjection.h"
#include "engine/visuals/DrawnObjects.h"
#include "engine/visuals/ShapeReach.h"
#include "platform/Camera.h"
#include "platform/Particles.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Visuals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace Engine;
using namespace EngineTest;

namespace {

// Asks the scene's index of drawn things directly, without drawing. The tests change objects
// through the public calls, then compare what Near, Filed and the Collect methods of scene.Drawn()
// report with what should be shown.
class DrawnObjectsTest : public ::testing::Test {
protected:
    DrawnObjectsTest() {
        // The same 360 × 640 that Projection passes on. At the camera's distance of 10 the view
        // then reaches about 3.2 units to each side of its middle.
        SetScreenSize(360, 640);
        GameObject& cameraObject = CreateObject("Camera");
        cameraObject.SetPosition({0, 0, -10});
        camera_ = &cameraObject.AddComponent<Camera>();
        camera_->FieldOfView = 60;
    }
    ~DrawnObjectsTest() override { SetScreenSize(720, 1280); }

    // Made anew on each call, so it takes in wherever a test has moved the camera since the last
    // one.
    CameraProjection Projection() const { return CameraProjection(*camera_, 360, 640); }

    GameObject& ShapeAt(const char* name, Vector3 position, GameObject* parent = nullptr) {
        GameObject& object = CreateObject(name, parent);
        // Sets the place in the world after the parent is known, so the position given is the same
        // with or without a parent.
        object.SetPosition(position);
        object.AddComponent<FilledRectangle>().size = {1, 1};
        return object;
    }

    /// The objects whose shapes the index gives for the camera's view.
    std::set<const GameObject*> Near() {
        // The index reports shapes, and an object may have several. Gathering the owners in a set
        // counts each object once and makes the order irrelevant.
        std::vector<const Shape*> shapes;
        scene.Drawn().CollectShapesNear(Projection(), shapes);
        std::set<const GameObject*> objects;
        for (const Shape* shape : shapes) objects.insert(&shape->Owner());
        return objects;
    }

    // Counts objects, not shapes: a second shape on one object leaves the number as it is.
    int Filed() { return scene.Drawn().FiledShapeObjects(); }

    Scene scene;
    Camera* camera_ = nullptr;
};

TEST_F(DrawnObjectsTest, ShapesAreListedWhileTheirObjectIsShownAndUntilItIsRemoved) {
    GameObject& box = ShapeAt("box", {0, 0, 0});
    EXPECT_EQ(Filed(), 1);
    EXPECT_EQ(Near(), (std::set<const GameObject*>{&box}));

    box.AddComponent<Circle>().size = {0.5f, 0.5f};
    std::vector<const Shape*> shapes;
    scene.Drawn().CollectShapesNear(Projection(), shapes);
    EXPECT_EQ(shapes.size(), 2u) << "both shapes of the object";
    EXPECT_EQ(Filed(), 1);

    box.SetActive(false);
    EXPECT_EQ(Filed(), 0);
    EXPECT_TRUE(Near().empty());
    box.SetActive(true);
    EXPECT_EQ(Near(), (std::set<const GameObject*>{&box}));

    GameObject& hidden = CreateObject("hidden");
    hidden.SetActive(false);
    // The child itself is active and still isn't shown because its parent is hidden, so the count
    // stays at 1 until the parent appears.
    ShapeAt("inside a hidden parent", {0, 0, 0}, &hidden);
    EXPECT_EQ(Filed(), 1);
    hidden.SetActive(true);
    EXPECT_EQ(Filed(), 2);

    Destroy(box);
    // Destroy is followed by a frame before the lists are checked, so the removal has been carried
    // out by then.
    RunFrames(scene, 1);
    EXPECT_EQ(Filed(), 1);
    Destroy(hidden);
    RunFrames(scene, 1);
    EXPECT_EQ(Filed(), 0);
    EXPECT_TRUE(Near().empty());
}

// Shapes under a screen canvas belong to the interface and must leave the scene's index. That has
// to hold when the shape moves, when a canvas is added above it, and when the canvas is shown
// again.
TEST_F(DrawnObjectsTest, ShapesInsideAScreenCanvasAreTheInterfacesWhateverTheirParentOrCanvas) {
    GameObject& panel = CreateObject("panel");
    Canvas& canvas = panel.AddComponent<Canvas>();
    GameObject& box = ShapeAt("box", {0, 0, 0});
    EXPECT_EQ(Filed(), 1);

    box.SetParent(&panel);
    EXPECT_EQ(Filed(), 0) << "moved into a screen canvas";
    box.SetParent(nullptr);
    EXPECT_EQ(Filed(), 1) << "and out again";

    GameObject& holder = CreateObject("holder");
    box.SetParent(&holder);
    EXPECT_EQ(Filed(), 1);
    // The box itself isn't touched here; a component added to its parent must be enough to take it
    // out of the index.
    holder.AddComponent<Canvas>();
    EXPECT_EQ(Filed(), 0) << "a screen canvas added above it";

    GameObject& world = CreateObject("world");
    world.AddComponent<Canvas>().WorldSpace = true;
    GameObject& sign = ShapeAt("sign", {0, 0, 0}, &world);
    EXPECT_EQ(Near(), (std::set<const GameObject*>{&sign})) << "a world canvas stands in the scene";

    panel.SetActive(false);
    ShapeAt("was in the panel", {0, 0, 0}, &panel);
    // Shows the panel again. Its new shape is then visible but under a screen canvas, so the one
    // object counted is still the sign.
    canvas.Owner().SetActive(true);
    EXPECT_EQ(Filed(), 1);
}

TEST_F(DrawnObjectsTest, AnObjectThatMovesIntoTheViewIsFoundThere) {
    GameObject& carrier = CreateObject("carrier");
    carrier.SetPosition({100, 0, 0});
    GameObject& box = ShapeAt("box", {100, 0, 0}, &carrier);
    EXPECT_TRUE(Near().empty());

    carrier.SetPosition({0.5f, 0, 0});  // the parent moves, the object with it
    EXPECT_EQ(Near(), (std::set<const GameObject*>{&box}));
    // 0.5 - 50 = -49.5 in the world, far left of the view.
    box.SetLocalPosition({-50, 0, 0});
    EXPECT_TRUE(Near().empty());
    // The parent's scale shrinks the child's distance as well: -50 × 0.01 = -0.5, and with the
    // parent at 0.5 the box is back at 0.
    carrier.SetLocalScale({0.01f, 1, 1});  // drawn back in by its parent's scale
    EXPECT_EQ(Near(), (std::set<const GameObject*>{&box}));

    camera_->Owner().SetPosition({300, 0, -10});
    EXPECT_TRUE(Near().empty()) << "the camera left it behind";
}

// A row of 400 objects 2 units apart, and a view about 6.4 units wide at their depth.
TEST_F(DrawnObjectsTest, AViewOfALongRowLooksOnlyAtTheObjectsNearItAndFindsEveryOneItMeets) {
    std::vector<GameObject*> row;
    // The row runs from x = -400 to 398. The views below take in its left end, places within it,
    // and at 450 a stretch beyond its right end where the ground, which reaches 500, remains.
    for (int i = 0; i < 400; ++i) row.push_back(&ShapeAt("box", {-400.0f + 2.0f * static_cast<float>(i), 0, 0}));
    GameObject& ground = ShapeAt("ground", {0, -3, 0});
    ground.GetComponent<FilledRectangle>()->size = {1000, 1};  // wider than a bucket: always looked at

    for (const float x : {-399.0f, -120.5f, 0.0f, 37.0f, 250.0f, 450.0f}) {
        SCOPED_TRACE(x);
        camera_->Owner().SetPosition({x, 0, -10});
        const std::set<const GameObject*> near = Near();
        const CameraProjection projection = Projection();
        for (const GameObject* object : row) {
            // Works out for the whole row, without the index, which objects meet the view. The
            // index may report more than these, but leaving one out would make a visible object
            // vanish.
            const bool meets = !projection.SphereOutsideView(
                object->Position(), WorldReach(LocalReach(*object->GetComponent<Shape>()), object->Position(), 1));
            if (meets) {
                EXPECT_TRUE(near.contains(object)) << "at x " << object->Position().x;
            }
        }
        EXPECT_TRUE(near.contains(&ground));
        // Bounds the work, which the checks above don't: a search through all objects would find
        // the right ones too. Just a few of the row fit in a view 6.4 units wide, so 30 leaves
        // room for whole buckets and the ground.
        EXPECT_LE(scene.Drawn().ShapeObjectsLookedAt(), 30) << "of 401";
    }
}

TEST_F(DrawnObjectsTest, ListsMadeAtTheFirstLookHoldWhatWasShownBefore) {
    GameObject& box = ShapeAt("box", {0, 0, 0});
    GameObject& hidden = ShapeAt("hidden", {0.5f, 0, 0});
    hidden.SetActive(false);
    GameObject& sign = CreateObject("sign");
    sign.AddComponent<Label>();
    // The frames pass before anything asks for the lists, so the first call to Near has to gather
    // objects that already exist, without the hidden one.
    RunFrames(scene, 3);
    EXPECT_EQ(Near(), (std::set<const GameObject*>{&box}));
    EXPECT_EQ(scene.Drawn().FiledWorldRoots(), 1);
}

// Once made, the lists are kept whether or not the scene is drawn again (a window minimised).
TEST_F(DrawnObjectsTest, AFrameThatIsNotDrawnDoesNotLengthenTheListOfObjectsToFile) {
    ShapeAt("standing", {0, 0, 0});
    EXPECT_EQ(Filed(), 1);
    // Objects come, move and go 3000 times while nothing in the loop asks the lists for anything.
    // Notes about changes must be cleared along the way, or thousands would be waiting at the end.
    for (int i = 0; i < 3000; ++i) {
        GameObject& shot = ShapeAt("shot", {static_cast<float>(i % 50), 0, 0});
        RunFrames(scene, 1);
        shot.SetPosition({1, 2, 0});
        Destroy(shot);
        RunFrames(scene, 1);
    }
    EXPECT_LT(scene.Drawn().PendingEntries(), 100u);
    EXPECT_EQ(Filed(), 1);
}

// Both systems play, but the one under the screen canvas is drawn with the interface and must not
// be reported here. The other is reported from the moment it has particles until its object is
// hidden.
TEST_F(DrawnObjectsTest, ParticleSystemsAreListedWhileShownAndOnlyWithParticlesOutsideScreenCanvases) {
    GameObject& effect = CreateObject("effect");
    auto& system = effect.AddComponent<ParticleSystem>();
    system.Burst = 5;
    GameObject& panel = CreateObject("panel");
    panel.AddComponent<Canvas>();
    auto& inPanel = CreateObject("in panel", &panel).AddComponent<ParticleSystem>();
    inPanel.Burst = 5;
    auto live = [&] {
        std::vector<const Component*> systems;
        scene.Drawn().CollectLiveParticleSystems(systems);
        return systems;
    };
    EXPECT_TRUE(live().empty()) << "no particles yet";
    system.Play();
    inPanel.Play();
    EXPECT_EQ(live(), (std::vector<const Component*>{&system}));
    effect.SetActive(false);
    EXPECT_TRUE(live().empty());
}

// A root is the topmost interface object of its tree, sorted by whether it stands on the screen or
// in the world. Changing a parent can make an element a root, end that, or move it from one kind
// to the other.
TEST_F(DrawnObjectsTest, WorldRootsOfTheInterfaceFollowTheirElementsAndOnlyThoseNearTheViewAreLookedAt) {
    auto worldRoots = [&] {
        std::vector<GameObject*> roots;
        scene.Drawn().CollectWorldRoots(roots);
        return std::set<GameObject*>(roots.begin(), roots.end());
    };
    auto screenRoots = [&] {
        std::vector<GameObject*> roots;
        scene.Drawn().CollectScreenRoots(roots);
        return std::set<GameObject*>(roots.begin(), roots.end());
    };
    GameObject& hud = CreateObject("hud");
    hud.AddComponent<Canvas>();
    CreateObject("button", &hud).AddComponent<Image>();
    GameObject& sign = CreateObject("sign");
    sign.AddComponent<Canvas>().WorldSpace = true;
    GameObject& text = CreateObject("text", &sign);
    text.AddComponent<Label>();
    GameObject& loose = CreateObject("loose label");
    loose.AddComponent<Label>();
    EXPECT_EQ(screenRoots(), (std::set<GameObject*>{&hud}));
    EXPECT_EQ(worldRoots(), (std::set<GameObject*>{&sign, &loose}));

    loose.SetParent(&sign);
    EXPECT_EQ(worldRoots(), (std::set<GameObject*>{&sign})) << "an element under another is laid out with it";
    sign.SetActive(false);
    EXPECT_TRUE(worldRoots().empty());
    sign.SetActive(true);
    // Without a parent the label has nothing above it to lay it out, so it becomes a root in its
    // own right.
    text.SetParent(nullptr);
    EXPECT_EQ(worldRoots(), (std::set<GameObject*>{&sign, &text}));
    // Under the screen canvas it is no root of either kind, and it goes away with the canvas
    // below.
    text.SetParent(&hud);
    EXPECT_EQ(worldRoots(), (std::set<GameObject*>{&sign}));
    Destroy(hud);
    RunFrames(scene, 1);
    EXPECT_TRUE(screenRoots().empty());

    for (int i = 0; i < 300; ++i) {
        GameObject& label = CreateObject("row label");
        // The labels are 4 units apart from x = 0, so the view, reaching 3.2 to the side, holds
        // the first of them.
        label.SetPosition({4.0f * static_cast<float>(i), 0, 0});
        label.AddComponent<Label>();
    }
    std::vector<GameObject*> near;
    scene.Drawn().CollectWorldRootsNear(Projection(), near);
    EXPECT_LE(scene.Drawn().WorldRootsLookedAt(), 20) << "of 302";
    // The sign, still at the origin, and the first label are both in view, so a low count of
    // objects looked at can't come from finding nothing.
    EXPECT_GE(near.size(), 2u);
}

}  // namespace
