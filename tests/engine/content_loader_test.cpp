/*
 * Checks that content written as JSON becomes a scene with filled components, and that bad content
 * is refused with an exact message. Two tests load one fixture scene and compare its fields,
 * references, transforms and order; the others pass inline JSON to the loader, mostly to read back
 * the ContentError it throws. Line breaks inside the inline raw strings matter, because the
 * expected messages quote line numbers. The expected values mirror the fixture files under
 * kFixtures, so a fixture and its assertions have to change together.
 */
#include "content_test_components.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "platform/ComponentTypes.h"
#include "platform/Physics.h"

#include <gtest/gtest.h>

#include <string>

namespace ContentTest {
// The JSON below names these types without their namespace, as in "type": "ContentProbe", and
// error messages use the same bare name before a field.
ENGINE_COMPONENT(ContentMarker);
ENGINE_COMPONENT(ContentProbe);
}  // namespace ContentTest

using namespace Engine;
using namespace ContentTest;

namespace {

// TARNBOLT_SOURCE_DIR has to be a string literal, since it is joined to the next one at compile
// time. The path has no trailing slash, so expected messages add "/missing.json" and the like
// themselves.
const std::string kFixtures = TARNBOLT_SOURCE_DIR "/tests/engine/fixtures/content";

TEST(ContentLoad, EveryKindOfFieldAndReferenceIsFilledBeforeAnyAwake) {
    Scene scene;
    auto content = Content::LoadScene(scene, kFixtures, "every_kind.json");

    // Lookups that are dereferenced further down are asserted first, so a missing object ends the
    // test with a report instead of a crash.
    GameObject* probeObject = scene.Find("Probe");
    ASSERT_NE(probeObject, nullptr);
    auto* probe = probeObject->GetComponent<ContentProbe>();
    ASSERT_NE(probe, nullptr);
    GameObject* marked = scene.Find("Holder/Marked");
    ASSERT_NE(marked, nullptr);

    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -12);
    // Floats are compared exactly: the number in the file has to arrive as the same float that the
    // literal 0.1f gives.
    EXPECT_EQ(probe->speed, 0.1f);
    EXPECT_EQ(probe->label, "Buy");
    EXPECT_EQ(probe->note, std::nullopt);
    EXPECT_EQ(probe->offset, (Vector2{1.5f, -2}));
    EXPECT_EQ(probe->spot, (Vector3{1, 2, 0}));
    // Alpha is a byte out of 255, so 128 gives about 0.50196. Writing 0.5f here would fail the
    // exact comparison.
    EXPECT_EQ(probe->tint, (Color{1, 0, 0, 128 / 255.0f}));
    // A template reference has to equal what FindTemplate returns for the same name, not merely
    // look like it.
    EXPECT_EQ(probe->spawn, content.FindTemplate("Turret"));
    EXPECT_EQ(probe->spawn->Name(), "Turret");
    EXPECT_EQ(probe->target, marked);
    EXPECT_EQ(probe->marker, marked->GetComponent<ContentMarker>());
    EXPECT_EQ(probe->price.Amount, 100);
    EXPECT_EQ(probe->price.Tier, 1);
    ASSERT_TRUE(probe->shared);
    EXPECT_EQ(probe->shared->Amount, 2.5f);
    EXPECT_EQ(probe->levels, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(probe->entries.size(), 2u);
    EXPECT_EQ(probe->entries[0].Name, "first");
    EXPECT_EQ(probe->entries[0].Cost->Amount, 10);
    // A template that is a file of its own is looked up by its path, yet its object carries a name
    // of its own, "Shell".
    EXPECT_EQ(probe->entries[0].Look, content.FindTemplate("templates/shell.json"));
    EXPECT_EQ(probe->entries[0].Look->Name(), "Shell");
    EXPECT_EQ(probe->entries[1].Name, "second");
    ASSERT_TRUE(probe->entries[1].Cost);  // a shared record the content leaves out is still made
    EXPECT_EQ(probe->entries[1].Cost->Amount, 0);
    EXPECT_FALSE(probe->entries[1].Look);
    ASSERT_EQ(probe->targets.size(), 3u);
    EXPECT_EQ(probe->targets[0], scene.Find("Ground"));
    // An empty reference keeps its place in the list, so the size stays 3 and Holder stays at
    // index 2.
    EXPECT_FALSE(probe->targets[1]);
    EXPECT_EQ(probe->targets[2], scene.Find("Holder"));
    EXPECT_EQ(probe->divisor, 4);

    // Awake ran after every object existed and every field was filled, including the fields of a
    // component that comes later in the scene and sits on a hidden object.
    EXPECT_TRUE(probe->seen.awoken);
    EXPECT_EQ(probe->seen.speed, 0.1f);
    EXPECT_EQ(probe->seen.label, "Buy");
    EXPECT_EQ(probe->seen.targetPath, "Holder/Marked");
    // Probe is child 1 of the root and the marker sits below child 2, so a loader that woke each
    // object as soon as it was built would fail here.
    EXPECT_EQ(probe->seen.markerValue, 42);
    EXPECT_EQ(probe->seen.entryCount, 2u);
    EXPECT_EQ(probe->seen.sharedAmount, 2.5f);
}

TEST(ContentLoad, ObjectsGetTheirTransformsFlagsAndOrderWithIncludedFilesFirst) {
    Scene scene;
    auto content = Content::LoadScene(scene, kFixtures, "every_kind.json");
    GameObject& root = scene.Root();
    // Asserted because Child(0) to Child(2) are read next.
    ASSERT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.Child(0).Name(), "Ground");
    EXPECT_EQ(root.Child(1).Name(), "Probe");
    EXPECT_EQ(root.Child(2).Name(), "Holder");

    GameObject& probe = root.Child(1);
    EXPECT_EQ(probe.LocalPosition(), (Vector3{1, 2, 3}));
    // The angle gets a tolerance of a thousandth of a degree, while positions and scales have to
    // match exactly.
    EXPECT_NEAR(probe.LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(probe.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(root.Child(0).Position(), (Vector3{0, -5, 0}));

    GameObject* holder = scene.Find("Holder");
    EXPECT_FALSE(holder->ActiveSelf());
    // Hiding a parent leaves the child's own flag alone: Marked is still active by itself, but not
    // in the hierarchy, because Holder is inactive.
    EXPECT_TRUE(scene.Find("Holder/Marked")->ActiveSelf());
    EXPECT_FALSE(scene.Find("Holder/Marked")->ActiveInHierarchy());
    EXPECT_TRUE(probe.ActiveInHierarchy());
}

// One row of the table of bad content: the JSON to load and the error text it has to produce.
struct ErrorCase {
    const char* name;
    std::string text;
    std::string message;
    // Set where the message goes on in the JSON parser's own words, which the test does not pin
    // down. In that case the text is 13 characters long, so the error stands at column 14, just
    // past its end.
    bool prefixOnly = false;
};

// A scene with one crate and a probe whose fields are `probeFields`.
std::string ProbeScene(const std::string& probeFields) {
    return R"({"objects": [{"name": "Crate"},
        {"name": "Probe", "components": [{"type": "ContentProbe", "fields": {)" +
           probeFields + "}}]}]}";
}

TEST(ContentLoad, BadContentFailsWithOneMessageNamingFileObjectAndField) {
    // Cases that test something else about the probe still give "divisor": 1, because leaving it
    // out is an error in itself and would hide the one meant. Messages run from file and line
    // through template and object to field and problem, and parts that do not apply are left out:
    // a bad physicsLayers entry has neither line nor object.
    const std::vector<ErrorCase> cases = {
        {"unknown component type", R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody3D"}]}]})",
         "bad.json:1: object 'Crate', field 'components[0].type': unknown component type 'Rigidbody3D'"},
        {"unknown field",
         R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody2D", "fields": {"mas": 2}}]}]})",
         "bad.json:1: object 'Crate', field 'Rigidbody2D.mas': unknown field"},
        {"text for a number",
         R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody2D", "fields": {"mass": "heavy"}}]}]})",
         "bad.json:1: object 'Crate', field 'Rigidbody2D.mass': expected a number (32-bit float), found the text "
         "\"heavy\""},
        {"fraction for a whole number", ProbeScene(R"("divisor": 1, "count": 1.5)"),
         "bad.json:2: object 'Probe', field 'ContentProbe.count': expected a whole number (32-bit), found the number "
         "1.5"},
        {"short vector", ProbeScene(R"("divisor": 1, "offset": [1])"),
         "bad.json:2: object 'Probe', field 'ContentProbe.offset': expected [x, y], found a list of 1"},
        {"wrong kind inside a list of records", ProbeScene(R"("divisor": 1, "entries": [{"Name": "a"}, {"Name": 3}])"),
         "bad.json:2: object 'Probe', field 'ContentProbe.entries[1].Name': expected a text, found the number 3"},
        {"unknown field inside a record", ProbeScene(R"("divisor": 1, "price": {"Amount": 1, "Teir": 2})"),
         "bad.json:2: object 'Probe', field 'ContentProbe.price.Teir': unknown field"},
        {"missing object", ProbeScene(R"("divisor": 1, "target": "Crates")"),
         "bad.json:2: object 'Probe', field 'ContentProbe.target': no object 'Crates' in the scene"},
        {"object without the component", ProbeScene(R"("divisor": 1, "marker": "Crate")"),
         "bad.json:2: object 'Probe', field 'ContentProbe.marker': object 'Crate' has no ContentMarker component"},
        {"missing template", ProbeScene(R"("divisor": 1, "spawn": "Turet")"),
         "bad.json:2: object 'Probe', field 'ContentProbe.spawn': no template 'Turet'"},
        {"missing template file", ProbeScene(R"("divisor": 1, "spawn": "templates/turret.json")"),
         "bad.json:2: object 'Probe', field 'ContentProbe.spawn': no template 'templates/turret.json'"},
        {"zero where the game divides", ProbeScene(R"("divisor": 0)"),
         "bad.json:2: object 'Probe', field 'ContentProbe.divisor': must not be 0 (the game divides by it)"},
        {"divisor left out", ProbeScene(""),
         "bad.json:2: object 'Probe', field 'ContentProbe.divisor': must not be 0 (the game divides by it)"},
        {"reference inside a template", R"({"templates": {"Turret": {"children": [{"name": "Barrel"}],
            "components": [{"type": "ContentProbe", "fields": {"divisor": 1, "target": "Barel"}}]}}})",
         "bad.json:2: template 'Turret', object 'Turret', field 'ContentProbe.target': no object 'Barel' below the "
         "template's root (\".\" is the root itself)"},
        {"error in a template file", ProbeScene(R"("divisor": 1, "spawn": "templates/broken.json")"),
         kFixtures + "/templates/broken.json:2: template 'templates/broken.json', object 'broken', field 'colour': "
                     "unknown key (an object has name, position, rotation, scale, active, components, children)"},
        {"template name used twice", R"({"include": ["every_kind.json"], "templates": {"Turret": {}}})",
         "bad.json:1: template 'Turret': a template of this name is already in " + kFixtures + "/every_kind.json"},
        {"misspelt object key", R"({"objects": [{"name": "Crate", "positon": [0, 1]}]})",
         "bad.json:1: object 'Crate', field 'positon': unknown key (an object has name, position, rotation, scale, "
         "active, components, children)"},
        {"child without a name", R"({"objects": [{"name": "Crate", "children": [{"position": [0, 1]}]}]})",
         "bad.json:1: object 'Crate', field 'children[0].name': a child needs a name (a non-empty text)"},
        {"missing include", R"({"include": ["missing.json"]})",
         "bad.json: field 'include': cannot read '" + kFixtures + "/missing.json'"},
        {"collider on an undeclared layer", R"({"physicsLayers": ["Bullet"], "objects": [{"name": "Shot",
            "components": [{"type": "CircleCollider2D", "fields": {"Layer": "Bulet"}}]}]})",
         "bad.json:2: object 'Shot', field 'CircleCollider2D.Layer': is not a physics layer of the content"},
        {"collider colliding with an undeclared layer", R"({"physicsLayers": ["Bullet"], "objects": [{"name": "Shot",
            "components": [{"type": "CircleCollider2D", "fields": {"CollidesWith": ["Target"]}}]}]})",
         "bad.json:2: object 'Shot', field 'CircleCollider2D.CollidesWith': names a layer that is not a physics layer "
         "of the content"},
        {"layer named twice", R"({"physicsLayers": ["Bullet", "Bullet"]})",
         "bad.json: field 'physicsLayers': the layer 'Bullet' is named twice (Default is always there)"},
        {"layer that is not a text", R"({"physicsLayers": [3]})",
         "bad.json: field 'physicsLayers': expected a layer's name, found the number 3"},
        {"not JSON", R"({"objects": [)", "bad.json: not valid JSON: parse error at line 1, column 14", true},
    };
    for (const ErrorCase& c : cases) {
        // Adds the case's name to each failure in this pass, since all cases share the same
        // assertions.
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the child count below from depending on earlier cases.
        Scene scene;
        try {
            // "bad.json" is only the name that messages show, as the text is passed directly.
            // Includes and template files are looked up under kFixtures.
            Content::LoadSceneFromText(scene, c.text, "bad.json", kFixtures);
            // Records the failure without leaving the function, so the remaining cases still run.
            ADD_FAILURE() << "loaded without an error";
        } catch (const ContentError& error) {
            std::string message = error.what();
            // substr shortens its count when the message is shorter than expected, so that case
            // fails the comparison instead of throwing.
            if (c.prefixOnly)
                EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
            else
                EXPECT_EQ(message, c.message);
        }
        // Loading is all or nothing: in ProbeScene the valid Crate comes before the faulty Probe,
        // and it must not stay behind either.
        EXPECT_EQ(scene.Root().ChildCount(), 0) << "bad content made objects";
    }
}

TEST(ContentLoad, PhysicsLayersOfIncludedFilesComeFirstAndCollidersNameThem) {
    Scene scene;
    // Only "Target" is declared in this text, so "Bullet" has to come from layers.json.
    auto content = Content::LoadSceneFromText(scene, R"({"include": ["layers.json"], "physicsLayers": ["Target"],
        "objects": [{"name": "Shot", "components": [{"type": "CircleCollider2D",
            "fields": {"Layer": "Bullet", "CollidesWith": ["Target", "Default"]}}]}]})",
                                              "layered.json", kFixtures);
    // Default comes first without being declared, then the included file's layer, then this file's
    // own.
    EXPECT_EQ(PhysicsLayers::Names(), (std::vector<std::string>{"Default", "Bullet", "Target"}));
    auto* collider = scene.Find("Shot")->GetComponent<CircleCollider2D>();
    EXPECT_EQ(collider->Layer, "Bullet");
    // The list keeps the order written in the content, not the order in which the layers are
    // declared.
    EXPECT_EQ(collider->CollidesWith, (std::vector<std::string>{"Target", "Default"}));
}

TEST(ContentLoad, ErrorNamesItsPartsSeparately) {
    Scene scene;
    try {
        // No fixture directory is passed, as this text includes no file and names no template.
        Content::LoadSceneFromText(scene, ProbeScene(R"("divisor": 1, "levels": [1, "two"])"), "parts.json");
        FAIL() << "loaded without an error";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.File(), "parts.json");
        EXPECT_EQ(error.Line(), 2);  // where the list's wrong element stands
        // Empty because the object stands in the scene itself and not in a template.
        EXPECT_EQ(error.Template(), "");
        EXPECT_EQ(error.Object(), "Probe");
        // List positions count from 0, so the second element, "two", is levels[1].
        EXPECT_EQ(error.Field(), "ContentProbe.levels[1]");
        // The bare problem, without the file, object and field that what() puts in front of it.
        EXPECT_EQ(error.Problem(), "expected a whole number (32-bit), found the text \"two\"");
    }
}

}  // namespace
