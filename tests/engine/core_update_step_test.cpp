// The Update step: which components it reaches, in which order, and what a failing Update costs.
#include "core_test_support.h"
#include "engine/core/Access.h"
#include "engine/core/ComponentTypes.h"
#include "platform/ComponentTypes.h"
#include "platform/Scene.h"
#include "services_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;
using namespace EngineTest;

namespace {

// Has no Update, so its objects must count as active components while the Update step passes them
// by.
struct WithoutUpdate : Component {
    int awakes = 0;
    void Awake() override { ++awakes; }
};
struct WithUpdate : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
// Declares no Update itself. It must be walked because of the override it inherits, so looking at
// a class's own members would not be enough.
struct InheritsUpdate : WithUpdate {
    void Start() override {}
};
// The override is private. A virtual call through Component still reaches it, but code outside the
// class that names HidesUpdate::Update does not compile, so finding the override must not depend
// on its access.
struct HidesUpdate : Component {
    int updates = 0;

private:
    void Update() override { ++updates; }
};
struct RegisteredWithUpdate : Component {
    void Update() override {}
};
struct RegisteredWithoutUpdate : Component {};

}  // namespace

ENGINE_COMPONENT(RegisteredWithUpdate);
ENGINE_COMPONENT(RegisteredWithoutUpdate);

namespace {

struct ReachCase {
    const char* name;
    void (*add)(GameObject&);
    int reached;  // components the Update step walks, of the 100 added
};

// Attaches a component known by its registered name, so the caller never names the C++ type. The
// name must be registered: the lookup result is dereferenced at once.
void AddByName(GameObject& object, const char* type) {
    detail::GameObjectAccess::Attach(object, FindComponentType(type)->factory());
}

const ReachCase kReach[] = {
    {"ClassWithoutUpdate", [](GameObject& o) { o.AddComponent<WithoutUpdate>(); }, 0},
    {"ClassWithUpdate", [](GameObject& o) { o.AddComponent<WithUpdate>(); }, 100},
    {"UpdateFromABaseClass", [](GameObject& o) { o.AddComponent<InheritsUpdate>(); }, 100},
    {"PrivateUpdate", [](GameObject& o) { o.AddComponent<HidesUpdate>(); }, 100},
    {"ByTypeNameWithUpdate", [](GameObject& o) { AddByName(o, "RegisteredWithUpdate"); }, 100},
    {"ByTypeNameWithoutUpdate", [](GameObject& o) { AddByName(o, "RegisteredWithoutUpdate"); }, 0},
};

class UpdateReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(UpdateReach, OnlyComponentsWhoseClassHasUpdateAreWalked) {
    Scene scene;
    for (int i = 0; i < 100; ++i) GetParam().add(CreateObject("o"));
    RunFrames(scene, 2);
    // Active is 100 for both kinds of class, so a reach of 0 below means "not walked" and not
    // "never attached".
    EXPECT_EQ(scene.ActiveComponentCount(), 100);
    EXPECT_EQ(scene.UpdatingComponentCount(), GetParam().reached);
}

// The case name becomes the test's suffix, so it must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Classes, UpdateReach, ::testing::ValuesIn(kReach),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(UpdateStep, InheritedAndPrivateOverridesStillRunEveryFrame) {
    Scene scene;
    auto& inherited = CreateObject("a").AddComponent<InheritsUpdate>();
    auto& hidden = CreateObject("b").AddComponent<HidesUpdate>();
    RunFrames(scene, 3);
    EXPECT_EQ(inherited.updates, 3);
    EXPECT_EQ(hidden.updates, 3);
}

// After frame 1 the order is first, second, third. Hiding and showing first moves it to the end,
// giving second, third, first, and removing second leaves third, first.
TEST(UpdateStep, RunsInTheOrderComponentsBecameActiveAndFollowsHidingAndRemoval) {
    Scene scene;
    Journal journal;
    GameObject& first = CreateObject("first");
    first.AddComponent<Recorder>(journal, "first");
    // Active but without Update, and placed between two recorders: it must neither disturb their
    // order nor add to the count at the end.
    CreateObject("quiet").AddComponent<WithoutUpdate>();
    GameObject& second = CreateObject("second");
    second.AddComponent<Recorder>(journal, "second");
    GameObject& third = CreateObject("third");
    third.AddComponent<Recorder>(journal, "third");
    RunFrames(scene, 1);

    first.SetActive(false);  // active again after the others: it comes last from now on
    first.SetActive(true);
    Destroy(second);
    RunFrames(scene, 1);  // second still gets this frame's Update; its removal ends the frame
    // Drops the lines of the earlier frames, including the last Update of second, so that one
    // clean frame is compared.
    journal.lines.clear();
    RunFrames(scene, 1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"third.Update", "first.Update"}));
    EXPECT_EQ(scene.UpdatingComponentCount(), 2);
}

TEST(UpdateStep, AThrowingUpdateIsReportedAsItsOwnWarningAndTheWalkGoesOn) {
    struct Throws : Component {
        int calls = 0;
        void Update() override {
            ++calls;
            throw std::runtime_error("out of fuel");
        }
    };
    Scene scene;
    Journal journal;
    WarningCapture capture;
    GameObject& hangar = CreateObject("Hangar");
    auto& first = CreateObject("Tank", &hangar).AddComponent<Throws>();
    CreateObject("between").AddComponent<Recorder>(journal, "between");
    auto& second = CreateObject("Truck").AddComponent<Throws>();
    CreateObject("last").AddComponent<Recorder>(journal, "last");
    // Drops what was recorded while the components were added. The list then begins with the Start
    // lines of frame 1.
    journal.lines.clear();
    RunFrames(scene, 2);

    // In frame 1 both Starts come before the first Update. Each recorder was added after a
    // throwing component, so its Update lines show that the walk went on past the exception.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"between.Start", "last.Start", "between.Update", "last.Update",
                                                       "between.Update", "last.Update"}));
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 2);
    // Throws is local to this test body, so the name is asked for at run time and not spelled out.
    const std::string throwsName = ComponentTypeName(first);
    const std::vector<std::string> once{"Update of " + throwsName + " on Hangar/Tank failed: out of fuel",
                                        "Update of " + throwsName + " on Truck failed: out of fuel"};
    // Two frames with two failures each give four warnings. A repeated message is not merged, and
    // a component that threw is called again in the next frame. The path of Tank includes its
    // parent, Hangar.
    EXPECT_EQ(capture.warnings, (std::vector<std::string>{once[0], once[1], once[0], once[1]}));
}

}  // namespace
