// Object paths: siblings of one name carry an index, and Find, Path and the scene report agree on it.
#include "core_test_support.h"
#include "engine/content/SceneReport.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;

namespace {

// Each path in the table is checked in both directions, from object to path and from path to
// object.
TEST(ObjectPaths, SiblingsOfOneNameAreToldApartByAnIndexFromTheSecondOn) {
    Scene scene;
    GameObject& row = CreateObject("HangarSpawnPoint");
    GameObject& first = CreateObject("Hangar", &row);
    // The truck sits between the hangars to show that an index counts siblings of the same name
    // only: the next hangar is the third child but gets [2].
    CreateObject("Truck", &row);
    GameObject& second = CreateObject("Hangar", &row);
    GameObject& third = CreateObject("Hangar", &row);
    GameObject& gun = CreateObject("Gun", &third);

    struct Case {
        const GameObject* object;
        const char* path;
    };
    const Case cases[] = {
        {&first, "HangarSpawnPoint/Hangar"},
        {&second, "HangarSpawnPoint/Hangar[2]"},
        {&third, "HangarSpawnPoint/Hangar[3]"},
        {&gun, "HangarSpawnPoint/Hangar[3]/Gun"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->Path(), c.path);
        EXPECT_EQ(scene.Find(c.path), c.object) << c.path;
    }
    // Find accepts [1] for the first sibling, although Path writes that one without an index.
    EXPECT_EQ(scene.Find("HangarSpawnPoint/Hangar[1]"), &first);
    for (const char* none : {"HangarSpawnPoint/Hangar[4]", "HangarSpawnPoint/Hangar[0]", "HangarSpawnPoint/Hangar[x]",
                             "HangarSpawnPoint/Truck[2]"})
        EXPECT_EQ(scene.Find(none), nullptr) << none;

    // The scene report writes the same paths, each once.
    const auto report = nlohmann::json::parse(SceneReportJson(scene));
    std::vector<std::string> paths;
    for (const auto& object : report["objects"]) paths.push_back(object["path"]);
    // Comparing the whole vector also fixes the order: here creation order, with parents before
    // their children.
    EXPECT_EQ(paths, (std::vector<std::string>{"HangarSpawnPoint", "HangarSpawnPoint/Hangar", "HangarSpawnPoint/Truck",
                                               "HangarSpawnPoint/Hangar[2]", "HangarSpawnPoint/Hangar[3]",
                                               "HangarSpawnPoint/Hangar[3]/Gun"}));

    // A removed sibling no longer counts.
    Destroy(first);
    scene.RunFrame(EngineTest::kFrame);
    // Paths are worked out from the siblings present, so they are no lasting identity: Hangar[2]
    // named second before and names third now.
    EXPECT_EQ(second.Path(), "HangarSpawnPoint/Hangar");
    EXPECT_EQ(scene.Find("HangarSpawnPoint/Hangar[2]"), &third);
}

TEST(ObjectPaths, ANameThatItselfEndsInAnIndexIsFoundByItsName) {
    Scene scene;
    GameObject& row = CreateObject("Row");
    CreateObject("Slot", &row);
    GameObject& literal = CreateObject("Slot[2]", &row);
    // Only one sibling is called Slot, so reading [2] as an index would find nothing; the literal
    // name has to match.
    EXPECT_EQ(scene.Find("Row/Slot[2]"), &literal);
    EXPECT_EQ(literal.Path(), "Row/Slot[2]");
}

}  // namespace
