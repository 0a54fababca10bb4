/*
 * Loads JSON in which objects are instances of base templates, and checks both the objects that
 * result and the errors that bad input gives. The first test adds each case's objects to a shared
 * set of templates, loads them into a new scene and inspects that scene by path. The second loads
 * templates alone and copies one at run time. The third expects loading to throw an exact message
 * and to leave the scene empty. The expected values rest on the fixture templates/row.json: a root
 * with a marker of value 1 and the children Caption and Button.
 */
#include "content_test_components.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using namespace ContentTest;

namespace {

// Base names such as templates/row.json are resolved below this folder. It is also the prefix of
// the expected message when the fault lies in a template file.
const std::string kFixtures = TARNBOLT_SOURCE_DIR "/tests/engine/fixtures/content";

// Throws where a gtest ASSERT cannot be used, since those need a function returning void. The
// exception ends the whole test, so cases after the failing one do not run.
ContentProbe& ProbeOf(Scene& scene, const std::string& path) {
    GameObject* object = scene.Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    auto* probe = object->GetComponent<ContentProbe>();
    if (!probe) throw std::runtime_error("no probe on " + path);
    return *probe;
}

// Gives the value of the marker at `index`, counting markers alone, or -1 if the object or that
// marker is absent. Test data should therefore not use -1 as a marker value.
int MarkerValue(Scene& scene, const std::string& path, int index = 0) {
    GameObject* object = scene.Find(path);
    if (!object) return -1;
    // The index goes down only when the component is a marker, because the cast is tested first.
    // With marker 1, a probe and marker 8, index 1 drops to 0 at the first, passes over the probe
    // and returns 8.
    for (int i = 0; i < object->ComponentCount(); ++i)
        if (auto* marker = dynamic_cast<ContentMarker*>(&object->ComponentAt(i)); marker && index-- == 0)
            return marker->value;
    return -1;
}

// `objects` is spliced into a JSON array, so it may hold several objects separated by commas, as
// the case with two instances does.
struct InstanceCase {
    const char* name;
    std::string objects;  // the scene's "objects", beside an object "Other"
    std::function<void(Scene&)> check;
};

TEST(ContentInstance, AnInstanceIsItsBaseWithTheChangesItWrites) {
    const std::vector<InstanceCase> cases = {
        {"a bare instance is a copy whose references point into it",
         R"({"name": "First", "base": "templates/row.json"})",
         [](Scene& scene) {
             GameObject* first = scene.Find("First");
             ASSERT_NE(first, nullptr);
             EXPECT_EQ(first->LocalPosition(), (Vector3{0, 1, 0}));
             EXPECT_EQ(MarkerValue(scene, "First"), 1);
             ContentProbe& probe = ProbeOf(scene, "First/Button");
             EXPECT_EQ(probe.label, "Buy");
             // Comparing with objects found by path in the scene shows that the copy's references
             // were redirected to its own children and do not still point into the template.
             EXPECT_EQ(probe.target, scene.Find("First/Caption"));
             EXPECT_EQ(probe.marker, scene.Find("First/Caption")->GetComponent<ContentMarker>());
             EXPECT_EQ(probe.targets, (std::vector<Ref<GameObject>>{first, scene.Find("First/Button")}));
         }},
        {"fields and transforms replace the base's, records merge key by key",
         R"({"name": "First", "base": "templates/row.json", "position": [3, 4], "active": false,
             "fields": {"ContentMarker": {"value": 5}},
             "override": {"Button": {"fields": {"ContentProbe": {"label": "Sell", "price": {"Tier": 3}}}}}})",
         [](Scene& scene) {
             // Two numbers are enough for a position; z is then 0. The lookups here also rely on
             // Find reaching an object that is inactive.
             EXPECT_EQ(scene.Find("First")->LocalPosition(), (Vector3{3, 4, 0}));
             EXPECT_FALSE(scene.Find("First")->ActiveSelf());
             EXPECT_EQ(MarkerValue(scene, "First"), 5);
             ContentProbe& probe = ProbeOf(scene, "First/Button");
             EXPECT_EQ(probe.label, "Sell");
             // The override writes only Tier, so the amount of 100 can come only from the base: a
             // record is merged, not replaced.
             EXPECT_EQ(probe.price.Amount, 100);
             EXPECT_EQ(probe.price.Tier, 3);
             EXPECT_EQ(probe.target, scene.Find("First/Caption"));
         }},
        {"a renamed object keeps the base's references to it",
         R"({"name": "First", "base": "templates/row.json",
             "override": {"Caption": {"name": "Title", "position": [2, 0]}, "Button": {"name": "BuyButton"}}})",
         [](Scene& scene) {
             // Overrides address objects by the name the base gave them, while lookups in the
             // scene need the new name. References follow the object itself, so the button's
             // target is still the caption after its rename.
             EXPECT_EQ(scene.Find("First/Caption"), nullptr);
             ASSERT_NE(scene.Find("First/Title"), nullptr);
             EXPECT_EQ(scene.Find("First/Title")->LocalPosition(), (Vector3{2, 0, 0}));
             ContentProbe& probe = ProbeOf(scene, "First/BuyButton");
             EXPECT_EQ(probe.target, scene.Find("First/Title"));
             EXPECT_EQ(probe.targets[1], scene.Find("First/BuyButton"));
         }},
        {"an instance adds components and children after the base's",
         R"({"name": "First", "base": "templates/row.json",
             "components": [{"type": "ContentMarker", "fields": {"value": 8}}],
             "children": [{"name": "Extra"}],
             "override": {"Button": {"components": [{"type": "ContentMarker", "fields": {"value": 9}}],
                                     "children": [{"name": "Shine"}]}}})",
         [](Scene& scene) {
             // Index 0 is the base's marker and index 1 the added one, which fixes the order: the
             // base's components come first. The added child likewise comes third, after Caption
             // and Button.
             EXPECT_EQ(MarkerValue(scene, "First", 0), 1);
             EXPECT_EQ(MarkerValue(scene, "First", 1), 8);
             GameObject* first = scene.Find("First");
             ASSERT_EQ(first->ChildCount(), 3);
             EXPECT_EQ(first->Child(0).Name(), "Caption");
             EXPECT_EQ(first->Child(2).Name(), "Extra");
             // The template's button has no marker of its own, so the added one is found at index
             // 0.
             EXPECT_EQ(MarkerValue(scene, "First/Button"), 9);
             EXPECT_NE(scene.Find("First/Button/Shine"), nullptr);
         }},
        {"an added child or component goes before the template's one that it names",
         R"({"name": "First", "base": "templates/row.json",
             "components": [{"type": "ContentProbe", "fields": {"divisor": 1}},
                            {"type": "ContentMarker", "before": "ContentMarker", "fields": {"value": 7}}],
             "children": [{"name": "Top", "before": "Caption"}, {"name": "Middle", "before": "Button"},
                          {"name": "Last"}, {"name": "Middle2", "before": "Button"}],
             "override": {"Button": {"name": "BuyButton"}}})",
         [](Scene& scene) {
             GameObject* first = scene.Find("First");
             std::vector<std::string> children;
             for (int i = 0; i < first->ChildCount(); ++i) children.push_back(first->Child(i).Name());
             // Children with the same `before` keep the order in which they are written, so
             // Middle2 follows Middle although Last stands between them in the text. `before`
             // takes the template's name Button even though the same instance renames that child.
             EXPECT_EQ(children,
                       (std::vector<std::string>{"Top", "Caption", "Middle", "Middle2", "BuyButton", "Last"}));
             // The probe is written first but has no `before`, so it goes to the end. The marker
             // of 7 moves ahead of the template's marker of 1, giving the order 7, 1, probe.
             EXPECT_EQ(MarkerValue(scene, "First", 0), 7);
             EXPECT_EQ(MarkerValue(scene, "First", 1), 1);
             EXPECT_NE(dynamic_cast<ContentProbe*>(&first->ComponentAt(2)), nullptr);
             EXPECT_EQ(ProbeOf(scene, "First/BuyButton").target, scene.Find("First/Caption"));
         }},
        {"an override places children, instances among them, among those the template gave the object",
         R"({"name": "Big", "base": "BigRow",
             "override": {"Inner": {"children": [{"name": "Between", "base": "templates/row.json", "before": "Button"},
                                                 {"name": "End", "base": "templates/row.json"},
                                                 {"name": "Plain", "before": "Button"}]},
                          "Caption": {"name": "Heading"}}})",
         [](Scene& scene) {
             GameObject* inner = scene.Find("Big/Inner");
             std::vector<std::string> children;
             for (int i = 0; i < inner->ChildCount(); ++i) children.push_back(inner->Child(i).Name());
             // Inner is itself an instance inside BigRow, and its template children can still be
             // named in `before`. Between and Plain go ahead of Button in written order, and End
             // is appended.
             EXPECT_EQ(children, (std::vector<std::string>{"Caption", "Between", "Plain", "Button", "End"}));
             // Several rows here have a child called Caption. Each button must point to the one in
             // its own row, however deep the instance is nested, and the rename to Heading touches
             // only Big's own caption.
             EXPECT_EQ(ProbeOf(scene, "Big/Inner/Button").target, scene.Find("Big/Inner/Caption"));
             EXPECT_EQ(ProbeOf(scene, "Big/Inner/Between/Button").target, scene.Find("Big/Inner/Between/Caption"));
             EXPECT_NE(scene.Find("Big/Heading"), nullptr);
         }},
        {"what the instance writes refers to objects as its own file does",
         R"({"name": "First", "base": "templates/row.json",
             "override": {"Button": {"fields": {"ContentProbe": {"target": "Other", "marker": "First/Caption"}}}}})",
         [](Scene& scene) {
             // Paths written by the instance start at the scene, hence First/Caption in full and
             // the outside object Other. Paths written in a template start at the template's root.
             ContentProbe& probe = ProbeOf(scene, "First/Button");
             EXPECT_EQ(probe.target, scene.Find("Other"));
             EXPECT_EQ(probe.marker, scene.Find("First/Caption")->GetComponent<ContentMarker>());
         }},
        {"two instances of one base are each their own",
         R"({"name": "First", "base": "templates/row.json"}, {"name": "Second", "base": "templates/row.json"})",
         [](Scene& scene) {
             // With identical templates and equal child names, only object identity can show that
             // the two copies do not share references.
             EXPECT_EQ(ProbeOf(scene, "First/Button").target, scene.Find("First/Caption"));
             EXPECT_EQ(ProbeOf(scene, "Second/Button").target, scene.Find("Second/Caption"));
         }},
        {"a template based on another, instanced in turn, and an instance inside a template",
         R"({"name": "Big", "base": "BigRow", "override": {"BuyButton": {"fields": {"ContentProbe": {"label": "Big"}}},
                                                           "Inner/Button": {"name": "InnerButton"}}})",
         [](Scene& scene) {
             // The value 6 is BigRow's change to the row's 1, so changes apply from the innermost
             // base outwards. The scene's override then uses BigRow's names: BuyButton for the
             // renamed child, and the path Inner/Button for one inside the nested row.
             EXPECT_EQ(MarkerValue(scene, "Big"), 6);
             ContentProbe& probe = ProbeOf(scene, "Big/BuyButton");
             EXPECT_EQ(probe.label, "Big");
             EXPECT_EQ(probe.target, scene.Find("Big/Caption"));
             // BigRow's own reference into its Inner row, under BigRow's name for it.
             EXPECT_EQ(ProbeOf(scene, "Big/Inner/InnerButton").target, scene.Find("Big/Inner/Caption"));
             // This label was set by BigRow's override of its nested row. It must survive the
             // scene's own override of the same object, which changes only the name.
             EXPECT_EQ(ProbeOf(scene, "Big/Inner/InnerButton").label, "Inner");
         }},
        {"a list written as an object of indices changes those elements, a record element key by key",
         R"({"name": "First", "base": "PriceList",
             "fields": {"ContentProbe": {"entries": {"0": {"Cost": {"Tier": 5}}, "2": {"Name": "c2"}}}},
             "override": {"Button": {"fields": {"ContentProbe": {"targets": {"1": "Other"}}}}}})",
         [](Scene& scene) {
             ContentProbe& list = ProbeOf(scene, "First");
             ASSERT_EQ(list.entries.size(), 3u);
             // Element 0 is merged at two levels: its name stays a, and within Cost the amount
             // stays 1 while Tier goes from 2 to 5. Element 1 is not mentioned and keeps its
             // place.
             EXPECT_EQ(list.entries[0].Name, "a");
             EXPECT_EQ(list.entries[0].Cost->Amount, 1);
             EXPECT_EQ(list.entries[0].Cost->Tier, 5);
             EXPECT_EQ(list.entries[1].Name, "b");
             EXPECT_EQ(list.entries[2].Name, "c2");
             // Only index 1 is replaced, and Other is looked up in the scene. Index 0 still holds
             // the template's reference to its root, now the instance.
             EXPECT_EQ(ProbeOf(scene, "First/Button").targets,
                       (std::vector<Ref<GameObject>>{scene.Find("First"), scene.Find("Other")}));
         }},
    };
    // BigRow: the row with its button renamed, and a second row inside it. PriceList: the row with a
    // list of records.
    const std::string templates = R"("templates": {"BigRow": {"base": "templates/row.json",
        "fields": {"ContentMarker": {"value": 6}},
        "override": {"Button": {"name": "BuyButton"}},
        "children": [{"name": "Inner", "base": "templates/row.json",
                      "override": {"Button": {"fields": {"ContentProbe": {"label": "Inner"}}}}}]},
        "PriceList": {"base": "templates/row.json", "components": [{"type": "ContentProbe", "fields": {"divisor": 1,
            "entries": [{"Name": "a", "Cost": {"Amount": 1, "Tier": 2}}, {"Name": "b"}, {"Name": "c"}]}}]}})";
    for (const InstanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a scene of its own: the cases reuse the names First and Other, and two
        // objects of one name under the same parent are refused.
        Scene scene;
        std::string text = "{" + templates + R"(, "objects": [{"name": "Other"}, )" + c.objects + "]}";
        auto content = Content::LoadSceneFromText(scene, text, "instances.json", kFixtures);
        c.check(scene);
    }
}

// Here the copies are made by Instantiate from a loaded template, not by loading a scene. They
// take the name of the derived template, not of the file it is based on.
TEST(ContentInstance, CopiesOfADerivedTemplateAreNamedAfterItAndReferToThemselves) {
    auto content = Content::LoadText(R"({"templates": {"BigRow": {"base": "templates/row.json",
        "override": {"Button": {"name": "BuyButton"}}}}})",
                                     "derived.json", kFixtures);
    Scene scene;
    GameObject& left = Instantiate(content.FindTemplate("BigRow"), Vector3{});
    GameObject& right = Instantiate(content.FindTemplate("BigRow"), Vector3{});
    // Both copies are checked after both exist, so a second copy that disturbed the first one's
    // references would show. Find on a copy searches below that copy, which keeps the equal names
    // apart.
    for (GameObject* copy : {&left, &right}) {
        EXPECT_EQ(copy->Name(), "BigRow");
        auto* probe = copy->Find("BuyButton")->GetComponent<ContentProbe>();
        EXPECT_EQ(probe->target, copy->Find("Caption"));
        EXPECT_EQ(probe->targets[0], copy);
    }
}

// `text` is a complete content file, and `message` is the whole error: file and line, then the
// template where there is one, the object's path, the field and the reason.
struct ErrorCase {
    const char* name;
    std::string text;
    std::string message;
};

// Messages are compared in full, so rewording one in the loader means changing it here. Line
// breaks inside the raw strings count too: in the first case the base stands on the second line of
// the text, hence bad.json:2. Joining or splitting lines of a case changes the number it must
// expect.
TEST(ContentInstance, BadInstancesFailNamingFileLineObjectAndField) {
    // Spliced into the raw strings with +, as they cannot refer to a variable. It adds no line
    // break, so the line numbers in the messages stay as they read.
    const std::string row = "\"base\": \"templates/row.json\"";
    const std::vector<ErrorCase> cases = {
        {"unknown base", R"({"objects": [
            {"name": "A", "base": "templates/rwo.json"}]})",
         "bad.json:2: object 'A', field 'base': no template 'templates/rwo.json' to base the object on"},
        {"a cycle of bases", R"({"templates": {
            "Ping": {"base": "Pong"},
            "Pong": {"base": "Ping"}}})",
         "bad.json:3: template 'Ping', object 'Ping', field 'base': a template may not be its own base: "
         "Ping -> Pong -> Ping"},
        {"a template inside itself", R"({"templates": {"Nest": {"children": [
            {"name": "Again", "base": "Nest"}]}}})",
         "bad.json:2: template 'Nest', object 'Nest/Again', field 'base': a template may not be its own base: "
         "Nest -> Nest"},
        {"a field the component does not have", R"({"objects": [{"name": "A", )" + row + R"(,
            "fields": {"ContentMarker": {"valeu": 3}}}]})",
         "bad.json:2: object 'A', field 'ContentMarker.valeu': unknown field"},
        {"a field of the wrong kind deep in an override", R"({"objects": [{"name": "A", )" + row + R"(,
            "override": {"Button": {"fields": {"ContentProbe": {
                "price": {"Tier": "high"}}}}}}]})",
         "bad.json:3: object 'A/Button', field 'ContentProbe.price.Tier': expected a whole number (32-bit), found "
         "the text \"high\""},
        {"a component the object does not have", R"({"objects": [{"name": "A", )" + row + R"(,
            "fields": {"ContentProbe": {"label": "x"}}}]})",
         "bad.json:2: object 'A', field 'fields.ContentProbe': the object has no ContentProbe component to override "
         "(components adds one)"},
        {"a component the object has twice", R"({"templates": {"Two": {)" + row + R"(,
            "components": [{"type": "ContentMarker"}]}},
            "objects": [{"name": "A", "base": "Two", "fields": {"ContentMarker": {"value": 3}}}]})",
         "bad.json:3: object 'A', field 'fields.ContentMarker': the object has 2 ContentMarker components; "
         "an override names a component whose type the object has once"},
        {"an object the base does not have", R"({"objects": [{"name": "A", )" + row + R"(,
            "override": {"Captoin": {"position": [1, 0]}}}]})",
         "bad.json:2: object 'A', field 'override.Captoin': no object 'Captoin' below the root of "
         "'templates/row.json'"},
        {"an added child named as one of the base's", R"({"objects": [{"name": "A", )" + row + R"(,
            "children": [
                {"name": "Caption"}]}]})",
         "bad.json:3: object 'A/Caption', field 'name': another object beside it has this name (objects under one "
         "parent need names of their own)"},
        {"a child placed before the template's, named as one of them", R"({"objects": [{"name": "A", )" + row + R"(,
            "children": [
                {"name": "Button", "before": "Caption"}]}]})",
         "bad.json:3: object 'A/Button', field 'name': another object beside it has this name (objects under one "
         "parent need names of their own)"},
        {"a child placed before an added one", R"({"objects": [{"name": "A", )" + row + R"(,
            "children": [{"name": "X"},
                {"name": "Y", "before": "X"}]}]})",
         "bad.json:3: object 'A/Y', field 'before': the template gives its root no child 'X' (the template's "
         "children there: Caption, Button)"},
        {"a placement that is not a name", R"({"objects": [{"name": "A", )" + row + R"(,
            "override": {"Button": {"children": [{"name": "X", "before": 2}]}}}]})",
         "bad.json:2: object 'A/Button/X', field 'before': expected the name of a child that the template gives the "
         "object, found the number 2 (the template's children there: none)"},
        {"a placement in an object without a base", R"({"objects": [{"name": "A", "children": [
            {"name": "B", "before": "C"}]}]})",
         "bad.json:2: object 'A/B', field 'before': only a child or a component that an instance adds to its "
         "template's objects is placed among theirs"},
        {"a component placed before one the template does not give", R"({"objects": [{"name": "A", )" + row + R"(,
            "components": [{"type": "ContentMarker",
                            "before": "ContentProbe"}]}]})",
         "bad.json:3: object 'A', field 'components[0].before': the template gives the object no ContentProbe "
         "component"},
        {"a component placed before a type the template gives twice", R"({"templates": {"Two": {)" + row + R"(,
            "components": [{"type": "ContentMarker"}]}},
            "objects": [{"name": "A", "base": "Two", "components": [{"type": "ContentProbe", "fields": {"divisor": 1},
                "before": "ContentMarker"}]}]})",
         "bad.json:4: object 'A', field 'components[0].before': the template gives the object 2 ContentMarker "
         "components; a component is placed before one whose type the object has once"},
        {"a rename onto a sibling's name", R"({"objects": [{"name": "A", )" + row + R"(,
            "override": {"Button": {"name": "Caption"}}}]})",
         "bad.json:2: object 'A/Caption', field 'name': another object beside it has this name (objects under one "
         "parent need names of their own)"},
        {"two scene objects of one name", R"({"objects": [{"name": "A"},
            {"name": "A"}]})",
         "bad.json:2: object 'A', field 'name': another object beside it has this name (objects under one parent "
         "need names of their own)"},
        {"a fault in the base names the base's file and line", R"({"templates": {"Broken": {
            "components": [{"type": "ContentProbe", "fields": {"divisor": 1, "target": "Nowhere"}}]}},
            "objects": [{"name": "A", "base": "Broken"}]})",
         "bad.json:2: object 'A', field 'ContentProbe.target': no object 'Nowhere' below the root of 'Broken' "
         "(\".\" is the root itself)"},
        {"a fault in a base of another file names that file", R"({"objects": [
            {"name": "A", "base": "templates/bad_base.json"}]})",
         kFixtures + "/templates/bad_base.json:3: object 'A', field 'ContentProbe.target': no object 'Nowhere' below "
                     "the root of 'templates/bad_base.json' (\".\" is the root itself)"},
        {"an element index past the list's end", R"({"objects": [{"name": "A", )" + row + R"(,
            "override": {"Button": {"fields": {"ContentProbe": {"targets": {
                "2": "A"}}}}}}]})",
         "bad.json:3: object 'A/Button', field 'fields.ContentProbe.targets.2': a list's elements are changed by their "
         "index, from 0 to 1; a list written whole replaces it"},
        {"a key that is not an index", R"({"objects": [{"name": "A", )" + row + R"(,
            "override": {"Button": {"fields": {"ContentProbe": {"targets": {"first": "A"}}}}}}]})",
         "bad.json:2: object 'A/Button', field 'fields.ContentProbe.targets.first': a list's elements are changed by "
         "their index, from 0 to 1; a list written whole replaces it"},
        {"a fault in a changed element names the instance's line", R"({"objects": [{"name": "A", )" + row + R"(,
            "override": {"Button": {"fields": {"ContentProbe": {"targets": {
                "1": "Nowhere"}}}}}}]})",
         "bad.json:3: object 'A/Button', field 'ContentProbe.targets[1]': no object 'Nowhere' in the scene"},
        {"fields without a base", R"({"objects": [{"name": "A",
            "fields": {"ContentMarker": {"value": 3}}}]})",
         "bad.json:2: object 'A', field 'fields': only an object with a base overrides (an object's own fields are "
         "given in components)"},
        {"a base inside an override", R"({"objects": [{"name": "A", )" + row + R"(,
            "override": {"Caption": {"base": "templates/row.json"}}}]})",
         "bad.json:2: object 'A/Caption', field 'base': unknown key (an override has fields, name, position, "
         "rotation, scale, active, components, children; it names its objects by their path below the instance)"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        try {
            Content::LoadSceneFromText(scene, c.text, "bad.json", kFixtures);
            // Reached only if loading did not throw. The failure is not fatal, so the remaining
            // cases still run; an exception of another type would end the test.
            ADD_FAILURE() << "loaded without an error";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // Checked after the error as well, because loading must be all or nothing. With two scene
        // objects named A, the first is valid by itself, yet it must not be left in the scene.
        EXPECT_EQ(scene.Root().ChildCount(), 0) << "bad content made objects";
    }
}

}  // namespace
