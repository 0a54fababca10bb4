/*
 * Loads the demo scene from the real content folder and runs 180 frames of physics on it, so a
 * change to that content or to the physics that stops the crate from settling on the ground shows
 * up here.
 */
#include "core_test_support.h"
#include "engine/content/Content.h"
#include "engine/content/SceneReport.h"
#include "engine/core/Scene.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

const std::string kContent = TARNBOLT_SOURCE_DIR "/content";

TEST(ContentDemo, DemoSceneLoadsAndItsCrateComesToRestOnTheGround) {
    Scene scene;
    EXPECT_EQ(Content::SceneFileFor(kContent, "demo"), "demo/scene.json");
    auto content = Content::LoadScene(scene, kContent, Content::SceneFileFor(kContent, "demo"));
    GameObject* crate = scene.Find("Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(crate->GetComponent<Rigidbody2D>()->mass, 2);

    EngineTest::RunFrames(scene, 3 * 60);
    // The ground's top is at y = -1.5; the crate is 1 high and has settled flat on it.
    EXPECT_NEAR(crate->Position().y, -1.0f, 0.05f);

    TemplateRef pebble = content.FindTemplate("Pebble");
    ASSERT_TRUE(pebble);
    // The pebble comes from the loaded content's templates, so a copy has to be made before its
    // collider can be checked.
    GameObject& copy = Instantiate(pebble, Vector3{0, 5, 0});
    EXPECT_NE(copy.GetComponent<CircleCollider2D>(), nullptr);
}

}  // namespace
