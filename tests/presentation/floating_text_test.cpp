// Floating texts through the UIManager: where they appear, when "End" plays, when they go.
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "presentation/FloatingText.h"
#include "presentation/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tarnbolt::UIManager;

constexpr float kFrame = 1.0f / 60.0f;

constexpr const char* kScene = R"({
  "templates": {
    "Floating": {
      "components": [
        {"type": "Label"},
        {"type": "Animator", "fields": {"States": [{"Name": "Start"}, {"Name": "End"}]}},
        {"type": "FloatingText", "fields": {"Text": ".", "animator": "."}}
      ]
    }
  },
  "objects": [
    {"name": "UIManager", "components": [{"type": "UIManager", "fields": {"floatingTextTemplate": "Floating"}}]},
    {"name": "Row", "position": [10, 0, 0], "children": [{"name": "Target", "position": [2, 3, 0]}]}
  ]
})";

class FloatingTextTest : public ::testing::Test {
protected:
    FloatingTextTest() : content(Engine::Content::LoadSceneFromText(scene, kScene, "floating.json")) {
        scene.RunFrame(kFrame);
    }

    /// Spawns a text with this lifetime and follows it frame by frame until it is removed.
    struct Life {
        double endAt = -1;    // game time at which "End" was first seen playing
        double goneAt = -1;   // game time of the frame whose end removed it
    };
    Life Follow(float destroyTime) {
        UIManager::instance->DestroyTime = destroyTime;
        const double spawnedAt = scene.Time();
        UIManager::instance->SpawnFloatingText(*scene.Find("Row/Target"), "$12 K");
        Engine::GameObject* copy = &scene.Root().Child(scene.Root().ChildCount() - 1);
        Engine::Ref<Engine::GameObject> ref(copy);
        Life life;
        EXPECT_EQ(copy->GetComponent<Engine::Label>()->Text(), "$12 K");
        EXPECT_EQ(copy->Position(), (Engine::Vector3{12, 3, 0}));
        EXPECT_EQ(copy->GetComponent<Engine::Animator>()->CurrentState(), "Start");
        while (ref && scene.Time() - spawnedAt < destroyTime + 1) {
            scene.RunFrame(kFrame);
            if (ref && life.endAt < 0 && ref->GetComponent<Engine::Animator>()->CurrentState() == "End")
                life.endAt = scene.Time() - spawnedAt;
            if (!ref) life.goneAt = scene.Time() - spawnedAt;
        }
        return life;
    }

    Engine::Scene scene;
    Engine::Content::LoadedContent content;
};

TEST_F(FloatingTextTest, EndPlaysOneSecondBeforeTheTextGoes) {
    Life life = Follow(3);
    EXPECT_NEAR(life.endAt, 2, kFrame / 2);
    EXPECT_NEAR(life.goneAt, 3, kFrame / 2);
}

TEST_F(FloatingTextTest, ALifetimeOfASecondOrLessPlaysEndAtTheNextFrame) {
    Life life = Follow(0.5f);
    EXPECT_NEAR(life.endAt, kFrame, kFrame / 2);
    EXPECT_NEAR(life.goneAt, 0.5, kFrame / 2);
}

TEST_F(FloatingTextTest, TheTextStaysWhereItAppearedAndHasNoParent) {
    UIManager::instance->SpawnFloatingText(*scene.Find("Row/Target"), "$1 K");
    Engine::GameObject& copy = scene.Root().Child(scene.Root().ChildCount() - 1);
    scene.Find("Row")->SetPosition({-5, 0, 0});
    scene.RunFrame(kFrame);
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_EQ(copy.Position(), (Engine::Vector3{12, 3, 0}));
}

}  // namespace
