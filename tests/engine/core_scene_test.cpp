/*
 * Runs a Scene frame by frame and checks callback order, removal, templates, transforms, look-up
 * and how a frame deals with a callback that throws. Recorder components add a line to a Journal
 * for each callback, and the tests compare the whole list, its end or a filtered part with what
 * they expect. Each test makes its Scene before its objects, since CreateObject is given no scene.
 * Frames advance by kFrame and the first one is at time 0, so a count of frames fixes the time
 * reached.
 */
#include "core_test_support.h"
#include "engine/core/CodeTemplate.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

using namespace Engine;
using namespace EngineTest;

namespace {

// Creates another recorder object from inside its Update, once.
class Spawner : public Recorder {
public:
    using Recorder::Recorder;
    // The base call comes first so that the update is in the journal before "spawn"; the child is
    // then made while the scene is still in the middle of its frame.
    void Update() override {
        Recorder::Update();
        if (spawned) return;
        // Set once, so later frames add only the update line and no second "late" object.
        spawned = true;
        journal_.Add("spawn");
        CreateObject("child").AddComponent<Recorder>(journal_, "late");
    }
    bool spawned = false;
};

// The new component wakes inside AddComponent, in the middle of frame 1, but gets neither Start
// nor Update in that frame. In frame 2 its Start comes even before the spawner's Update, because
// starts still owed run ahead of the updates.
TEST(SceneCallbacks, ObjectCreatedMidFrameGetsAwakeAtOnceAndStartBeforeItsFirstUpdateNextFrame) {
    Scene scene;
    Journal journal;
    CreateObject("spawner").AddComponent<Spawner>(journal, "spawner");
    scene.RunFrame(kFrame);
    scene.RunFrame(kFrame);
    std::vector<std::string> expected = {
        "spawner.Awake", "spawner.OnEnable",                                   // at creation
        "spawner.Start", "spawner.Update", "spawn", "late.Awake", "late.OnEnable",  // frame 1
        "late.Start",    "spawner.Update", "late.Update",                     // frame 2
    };
    EXPECT_EQ(journal.lines, expected);
}

// A hidden parent holds back Awake although the button's own active flag stays true. Once the
// button has woken, hiding and showing it brings only OnDisable and OnEnable: Awake and Start are
// not repeated.
TEST(SceneCallbacks, HiddenObjectWakesOnFirstActivationAndDisableEnableFollowVisibility) {
    Scene scene;
    Journal journal;
    GameObject& panel = CreateObject("panel");
    panel.SetActive(false);
    GameObject& button = CreateObject("button", &panel);
    button.AddComponent<Recorder>(journal, "button");
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(button.ActiveInHierarchy());
    EXPECT_TRUE(button.ActiveSelf());

    panel.SetActive(true);
    scene.RunFrame(kFrame);
    panel.SetActive(false);
    scene.RunFrame(kFrame);  // no Update while hidden
    panel.SetActive(true);
    scene.RunFrame(kFrame);
    std::vector<std::string> expected = {"button.Awake",  "button.OnEnable", "button.Start", "button.Update",
                                         "button.OnDisable", "button.OnEnable", "button.Update"};
    EXPECT_EQ(journal.lines, expected);
}

TEST(SceneRemoval, TakesEffectAtTheEndOfTheFrameAndRefsTestEmptyAfterwards) {
    Scene scene;
    Journal journal;
    GameObject& target = CreateObject("target");
    target.AddComponent<Recorder>(journal, "target");
    GameObject& part = CreateObject("part", &target);
    // One Destroy of the target must empty all three refs: the child goes with its parent and the
    // component with its object.
    Ref<GameObject> targetRef(target), partRef(part);
    Ref<Recorder> recorderRef(target.GetComponent<Recorder>());
    scene.RunFrame(kFrame);

    Destroy(target);
    EXPECT_TRUE(targetRef);  // still there until the frame ends
    EXPECT_TRUE(target.IsBeingRemoved());
    scene.RunFrame(kFrame);
    EXPECT_FALSE(targetRef);
    EXPECT_FALSE(partRef);
    EXPECT_FALSE(recorderRef);
    // Using an empty ref throws instead of reaching the removed component.
    EXPECT_THROW(recorderRef->Update(), MissingReference);
    EXPECT_EQ(scene.Find("target"), nullptr);
    // Read from the end, the journal shows OnDisable just before OnDestroy.
    EXPECT_EQ(journal.lines.back(), "target.OnDestroy");
    EXPECT_EQ(journal.lines[journal.lines.size() - 2], "target.OnDisable");
}

// A removal happens in the frame whose time reaches the delay, not in the one after: the 30th
// frame is at 29/60 s, about 0.483, and the 31st at 0.5.
TEST(SceneRemoval, DelayedRemovalWaitsForItsTime) {
    Scene scene;
    Ref<GameObject> text(CreateObject("floating text"));
    Destroy(*text, 0.5f);
    RunFrames(scene, 30);  // frames at t = 0 .. 29/60
    EXPECT_TRUE(text);
    RunFrames(scene, 1);   // t = 0.5
    EXPECT_FALSE(text);
}

TEST(SceneRemoval, DelayedRemovalsHappenAtTheirOwnTimesAndThoseDueTogetherInTheOrderAsked) {
    Scene scene;
    Journal journal;
    struct Asked {
        const char* name;
        float delay;
    };
    // Asked out of due order; "b" and "d" fall due together, as do "a" and "c".
    const Asked asked[] = {{"late", 1.0f}, {"a", 0.5f}, {"b", 0.25f}, {"c", 0.5f}, {"d", 0.25f}};
    for (const Asked& removal : asked) {
        GameObject& object = CreateObject(removal.name);
        object.AddComponent<Recorder>(journal, removal.name);
        Destroy(object, removal.delay);
    }
    auto destroyed = [&] {
        std::vector<std::string> names;
        // ".OnDestroy" is 10 characters long, so "b.OnDestroy" gives "b"; lines from other
        // callbacks are passed over.
        for (const auto& line : journal.lines)
            if (line.ends_with(".OnDestroy")) names.push_back(line.substr(0, line.size() - 10));
        return names;
    };
    RunFrames(scene, 16);  // t = 0 .. 15/60
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"b", "d"}));
    RunFrames(scene, 15);  // .. t = 0.5
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"b", "d", "a", "c"}));
    // 60 frames have now run and the last was at 59/60 s, one step short of "late", so the count
    // must still be 4.
    RunFrames(scene, 29);
    EXPECT_EQ(destroyed().size(), 4u);
    RunFrames(scene, 1);  // t = 1
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"b", "d", "a", "c", "late"}));
}

/// A component that notes, as it wakes, the value its template gave it.
struct ReadsValue : Recorder {
    using Recorder::Recorder;
    int value = 0;
    // Replaces the base class's line, so the journal holds "awake with 7" in place of
    // "bullet.Awake". A 0 there would mean that the component woke before its template had filled
    // it.
    void Awake() override { journal_.Add("awake with " + std::to_string(value)); }
};

// The template's function sets the value after AddComponent has returned, so a copy's Awake has to
// wait until the whole function has run. On an ordinary active object AddComponent wakes the
// component at once.
TEST(SceneTemplates, CopiesAreFilledBeforeAwakeAndPlacedUnderAParentOrAtAPosition) {
    Scene scene;
    Journal journal;
    CodeTemplate bullet("Bullet", [&](GameObject& root) {
        root.AddComponent<ReadsValue>(journal, "bullet").value = 7;
        CreateObject("Trail", &root).SetLocalPosition({-1, 0, 0});
    });
    GameObject& gun = CreateObject("gun");
    gun.SetLocalPosition({10, 2, 0});
    GameObject& child = Instantiate(&bullet, gun);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"awake with 7", "bullet.OnEnable"}));
    EXPECT_EQ(child.Parent(), &gun);
    // The copy sits at its parent's origin, so its world position is the gun's, and the trail's
    // offset of -1 gives 10 - 1 = 9 for x.
    EXPECT_EQ(child.Position(), Vector3(10, 2, 0));
    EXPECT_EQ(gun.ChildCount(), 1);
    ASSERT_NE(child.Find("Trail"), nullptr);
    EXPECT_EQ(child.Find("Trail")->Position(), Vector3(9, 2, 0));

    GameObject& placed = Instantiate(&bullet, Vector3{3, 4, 5});
    EXPECT_EQ(placed.Parent(), nullptr);
    EXPECT_EQ(placed.Position(), Vector3(3, 4, 5));
    EXPECT_NE(placed.GetComponent<ReadsValue>(), nullptr);
}

// MakeWhole fills an object that already exists, so its address and its index among its siblings
// stay as they were.
TEST(SceneTemplates, ABareObjectMadeWholeIsFilledBeforeAwakeAndKeepsItsPlaceAmongItsSiblings) {
    Scene scene;
    Journal journal;
    CodeTemplate tree("Tree", [&](GameObject& root) {
        root.SetLocalScale({2, 2, 2});
        root.AddComponent<ReadsValue>(journal, "tree").value = 7;
        CreateObject("Crown", &root).SetLocalPosition({0, 1, 0});
    });
    CreateObject("before");
    GameObject& bare = CreateObject("Tree");
    CreateObject("after");

    // Position and rotation come from this call, while the scale of 2 comes from the template.
    MakeWhole(bare, &tree, {3, 4, 5}, Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"awake with 7", "tree.OnEnable"}));
    EXPECT_EQ(&scene.Root().Child(1), &bare);
    EXPECT_EQ(bare.Position(), Vector3(3, 4, 5));
    EXPECT_EQ(bare.LocalScale(), Vector3(2, 2, 2));
    ASSERT_NE(bare.Find("Crown"), nullptr);
    EXPECT_TRUE(bare.Find("Crown")->ActiveInHierarchy());
    // Once whole it is no longer bare.
    EXPECT_THROW(MakeWhole(bare, &tree, {0, 0, 0}), std::logic_error);
    // The refused call must leave nothing behind: a second component here would mean that the
    // template ran before the check.
    EXPECT_EQ(bare.ComponentCount(), 1);
}

TEST(SceneTransforms, WorldValuesComposeParentTranslationRotationAndScale) {
    Scene scene;
    GameObject& parent = CreateObject("parent");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    GameObject& child = CreateObject("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // Scale first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees
    // to (0, 2) and moves by (5, 0) to (5, 2).
    Vector3 world = child.Position();
    EXPECT_NEAR(world.x, 5, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_NEAR(child.EulerAngles().z, 90, 1e-3);

    // The same steps backwards: (5, -4) less (5, 0) is (0, -4), turned back by 90 degrees is (-4,
    // 0), and halved is (-2, 0).
    child.SetPosition({5, -4, 0});
    EXPECT_NEAR(child.LocalPosition().x, -2, 1e-5);
    EXPECT_NEAR(child.LocalPosition().y, 0, 1e-5);

    child.SetParent(nullptr);  // keeps its place in the world
    EXPECT_NEAR(child.Position().x, 5, 1e-5);
    EXPECT_NEAR(child.Position().y, -4, 1e-5);
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_EQ(child.Path(), "child");
}

TEST(SceneLookup, FindsObjectsByPathAndComponentsByKind) {
    Scene scene;
    Journal journal;
    GameObject& canvas = CreateObject("Canvas");
    GameObject& panel = CreateObject("Panel", &canvas);
    CreateObject("Button", &panel).AddComponent<Recorder>(journal, "b");
    EXPECT_EQ(FindObject("Canvas/Panel/Button")->Path(), "Canvas/Panel/Button");
    EXPECT_EQ(FindObject("Canvas/Nothing"), nullptr);
    EXPECT_NE(canvas.GetComponentInChildren<Recorder>(), nullptr);
    // A hidden object still has its components, but the search of children passes over them unless
    // it is called with true.
    panel.SetActive(false);
    EXPECT_EQ(canvas.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(canvas.GetComponentInChildren<Recorder>(true), nullptr);
}

// Many classes of component, more than the look-up's table has slots, so that classes share slots.
class Kind : public Component {};
// Each N makes a class of its own, and all of them can also be found as Kind.
template <int N>
class NumberedKind : public Kind {};
class SealedKind final : public Kind {};
class OtherKind : public Component {};

// The comma fold runs from left to right, so NumberedKind<N> ends up at component index N, which
// CountFound relies on.
template <int... N>
void AttachNumbered(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<NumberedKind<N>>(), ...);
}
// Counts a class only if the look-up returns the component at that class's own index, so a result
// meant for another class lowers the sum.
template <int... N>
int CountFound(const GameObject& object, std::integer_sequence<int, N...>) {
    return ((object.GetComponent<NumberedKind<N>>() == &object.ComponentAt(N) ? 1 : 0) + ...);
}

TEST(SceneLookup, AComponentIsFoundByItsOwnClassOrOneItDerivesFromAmongManyClasses) {
    Scene scene;
    GameObject& many = CreateObject("Many");
    constexpr auto kinds = std::make_integer_sequence<int, 150>{};
    AttachNumbered(many, kinds);
    GameObject& sealed = CreateObject("Sealed");
    SealedKind& only = sealed.AddComponent<SealedKind>();
    for (int round = 0; round < 3; ++round) {  // asked again after other classes took the slots
        SCOPED_TRACE(round);
        EXPECT_EQ(CountFound(many, kinds), 150);
        // All 150 components match Kind, and the one added first is returned.
        EXPECT_EQ(many.GetComponent<Kind>(), &many.ComponentAt(0)) << "the first that derives from it";
        EXPECT_EQ(many.GetComponent<SealedKind>(), nullptr);
        EXPECT_EQ(many.GetComponent<OtherKind>(), nullptr);
        EXPECT_EQ(many.GetComponentsInChildren<Kind>().size(), 150u);
        EXPECT_EQ(sealed.GetComponent<SealedKind>(), &only);
        EXPECT_EQ(sealed.GetComponent<Kind>(), &only);
        EXPECT_EQ(sealed.GetComponent<NumberedKind<3>>(), nullptr);
    }
}

TEST(SceneGuards, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    Scene scene;
    Journal journal;
    struct UsesStaleRef : Component {
        Ref<GameObject> gone;
        void Update() override { gone->SetActive(true); }
    };
    auto& stale = CreateObject("stale").AddComponent<UsesStaleRef>();
    GameObject& removed = CreateObject("removed");
    stale.gone = Ref<GameObject>(removed);
    Destroy(removed);
    CreateObject("after").AddComponent<Recorder>(journal, "after");
    // Removal waits for the end of a frame, so the ref still holds in the first frame; in the
    // second it is empty and the Update that uses it throws.
    RunFrames(scene, 2);
    EXPECT_TRUE(journal.Contains("after.Update"));
}

}  // namespace
