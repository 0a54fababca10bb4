/*
 * Checks the "repeat" entry of a component in content JSON: it places count copies on one object,
 * and copy k has each stepped field at its first value plus k times the step. The tests cover a
 * scene object built on a template file, a template instantiated twice, and a table of bad repeats
 * with their exact messages. ComponentsOf returns copies in the object's component order, which
 * lets the tests match copy k with index k.
 */
#include "content_test_components.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace ContentTest;

namespace {

const std::string kFixtures = TARNBOLT_SOURCE_DIR "/tests/engine/fixtures/content";

// Walks the components by index and keeps those that dynamic_cast accepts, so types derived from T
// count too. The pointers refer to components held by the object and are not to be deleted.
template <typename T>
std::vector<T*> ComponentsOf(GameObject& object) {
    std::vector<T*> found;
    for (int i = 0; i < object.ComponentCount(); ++i)
        if (auto* component = dynamic_cast<T*>(&object.ComponentAt(i))) found.push_back(component);
    return found;
}

TEST(ContentRepeat, ARepeatedComponentIsPlacedCountTimesEachCopyOneStepFurther) {
    Scene scene;
    // Two different things are called "count" here: the one directly in "repeat" is the number of
    // copies, while the one in "step" changes the probe's own count field by -2 each time. The
    // marker and the Caption child are not in this text, so they have to come from row.json.
    auto content = Content::LoadSceneFromText(scene, R"({"objects": [
        {"name": "Row", "base": "templates/row.json", "components": [
            {"type": "ContentProbe", "before": "ContentMarker", "repeat": {"count": 3,
                "step": {"offset": [0.39, -1], "speed": 0.25, "count": -2, "levels": [1, 10]}},
             "fields": {"divisor": 1, "label": "tread", "offset": [-2.015, 0.052], "speed": 0.5, "count": 11,
                        "levels": [0, 5], "target": "Row/Caption"}}]}]})",
                                              "repeat.json", kFixtures);
    GameObject& row = *scene.Find("Row");
    std::vector<ContentProbe*> probes = ComponentsOf<ContentProbe>(row);
    ASSERT_EQ(probes.size(), 3u);
    // In the file's order, all before the template's marker.
    EXPECT_EQ(&row.ComponentAt(0), probes[0]);
    // Probes are gathered in component order, so with the first at index 0 and the third at 2, the
    // second has to be at 1.
    EXPECT_EQ(&row.ComponentAt(2), probes[2]);
    EXPECT_NE(dynamic_cast<ContentMarker*>(&row.ComponentAt(3)), nullptr);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ContentProbe& probe = *probes[static_cast<std::size_t>(k)];
        // The sum is taken in double precision, as the file's numbers are, and then read as a float:
        // a copy has the value that the number written out would give it.
        EXPECT_EQ(probe.offset, (Vector2{static_cast<float>(-2.015 + k * 0.39), static_cast<float>(0.052 - k)}));
        // 0.5 and 0.25 are exact in binary, so float arithmetic gives exactly 0.5, 0.75 and 1
        // here.
        EXPECT_EQ(probe.speed, 0.5f + 0.25f * static_cast<float>(k));
        EXPECT_EQ(probe.count, 11 - 2 * k);
        // A list is stepped element by element: for k = 2, [0, 5] with step [1, 10] becomes [2,
        // 25].
        EXPECT_EQ(probe.levels, (std::vector<int>{k, 5 + 10 * k}));
        // Fields without a step are the same in each copy.
        EXPECT_EQ(probe.label, "tread");
        EXPECT_EQ(probe.target, scene.Find("Row/Caption"));
    }
    // Written-out numbers of the game's content: a tread mark 0.39 further each time lands on them.
    EXPECT_EQ(probes[1]->offset.x, -1.625f);
    EXPECT_EQ(probes[2]->offset.x, -1.235f);
}

TEST(ContentRepeat, ARepeatInATemplateRepeatsInEveryCopy) {
    auto content = Content::LoadText(R"({"templates": {"Rivets": {"components": [
        {"type": "ContentMarker", "fields": {"value": 1}, "repeat": {"count": 4, "step": {"value": 3}}}]}}})",
                                     "rivets.json", kFixtures);
    Scene scene;
    // The second pass shows that instantiating leaves the template unchanged: there are again four
    // markers starting at 1.
    for (int copy = 0; copy < 2; ++copy) {
        GameObject& rivets = Instantiate(content.FindTemplate("Rivets"), Vector3{});
        std::vector<int> values;
        for (ContentMarker* marker : ComponentsOf<ContentMarker>(rivets)) values.push_back(marker->value);
        // First value 1 and step 3 give 1 + 3k for k from 0 to 3.
        EXPECT_EQ(values, (std::vector<int>{1, 4, 7, 10}));
    }
}

// Has to stay in the unnamed namespace: the loader tests define a different struct of the same
// name.
struct ErrorCase {
    const char* name;
    std::string repeat;  // the marker's "repeat" value, on the file's second line
    std::string message;
};

TEST(ContentRepeat, BadRepeatsFailNamingFileLineObjectAndField) {
    const std::vector<ErrorCase> cases = {
        {"no count", R"({"step": {"speed": 1}})",
         "bad.json:2: object 'A', field 'components[0].repeat.count': a repeat needs its count of copies"},
        {"a count below one", R"({"count": 0})",
         "bad.json:2: object 'A', field 'components[0].repeat.count': expected a whole number of copies, at least 1, "
         "found the number 0"},
        {"a count that is not whole", R"({"count": 2.5})",
         "bad.json:2: object 'A', field 'components[0].repeat.count': expected a whole number of copies, at least 1, "
         "found the number 2.5"},
        {"a repeat that is not an object", R"(3)",
         "bad.json:2: object 'A', field 'components[0].repeat': expected {\"count\": ..., \"step\": {...}}, found the "
         "number 3"},
        {"an unknown key", R"({"count": 2, "steps": {"speed": 1}})",
         "bad.json:2: object 'A', field 'components[0].repeat.steps': unknown key (a repeat has count and step)"},
        {"a step for a field the component does not give", R"({"count": 2, "step": {"sped": 1}})",
         "bad.json:2: object 'A', field 'components[0].repeat.step.sped': the field's first value is given in the "
         "component's fields"},
        {"a step of the wrong kind", R"({"count": 2, "step": {"speed": [1, 2]}})",
         "bad.json:2: object 'A', field 'components[0].repeat.step.speed': expected a number, as the field's value "
         "is, found a list of 2"},
        {"a step of another length", R"({"count": 2, "step": {"offset": [1]}})",
         "bad.json:2: object 'A', field 'components[0].repeat.step.offset': expected a list of 2 numbers, as the "
         "field's value is, found a list of 1"},
        {"a step for a field that is not a number", R"({"count": 2, "step": {"label": 1}})",
         "bad.json:3: object 'A', field 'components[0].repeat.step.label': a stepped field's value is a number or a "
         "list of numbers, found the text \"x\""},
    };
    const std::string opening = R"({"objects": [{"name": "A", "components": [{"type": "ContentProbe",
            "repeat": )";
    const std::string closing = R"(,
            "fields": {"divisor": 1, "speed": 1, "offset": [0, 0], "label": "x"}}]}]})";
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = opening + c.repeat + closing;
        Scene scene;
        try {
            Content::LoadSceneFromText(scene, text, "bad.json", kFixtures);
            ADD_FAILURE() << "loaded without an error";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // Object A is valid apart from its repeat, and still must not be left in the scene.
        EXPECT_EQ(scene.Root().ChildCount(), 0) << "bad content made objects";
    }
}

}  // namespace
