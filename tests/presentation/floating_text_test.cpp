// Floating texts through the UIManager: where they appear, when "End" plays, when they go.
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "presentation/FloatingText.h"
#include "presentation/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tarnbolt::UIManager;

constexpr float kFrame = 1.0f / 60.0f;

// Target is a child of Row, so its world position is 12, 3, 0. The tests rely on this to tell a
// world position from a local one.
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

// `scene` is declared before `content`, whose initializer loads into it. One frame is run before a
// test begins, so the components have started by the time UIManager::instance is used.
class FloatingTextTest : public ::testing::Test {
protected:
    FloatingTextTest() : content(Engine::Content::LoadSceneFromText(scene, kScene, "floating.json")) {
        scene.RunFrame(kFrame);
    }

    /// Spawns a text with this lifetime and follows it frame by frame until it is removed.
    struct Life {
        double endAt = -1;   // game time at which "End" was first seen playing
        double goneAt = -1;  // game time of the frame whose end removed it
    };
    // The new text is found as the last child of the root, so nothing else may be created between
    // the spawn and the lookup. The reference turns false when the object is removed. The loop
    // gives up one second after the lifetime, so a text that stays leaves goneAt at -1 and fails
    // its test instead of hanging it.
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
            // Only the first sighting is kept. The state is read after the frame has run, so the
            // time is that of the frame in which "End" began.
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
    // Half a frame of tolerance admits only the one expected frame, not its neighbours.
    EXPECT_NEAR(life.endAt, 2, kFrame / 2);
    EXPECT_NEAR(life.goneAt, 3, kFrame / 2);
}

// With a lifetime of 0.5 the moment one second before the end lies before the spawn, so "End"
// plays as soon as a frame runs. The removal still waits for the full 0.5.
TEST_F(FloatingTextTest, ALifetimeOfASecondOrLessPlaysEndAtTheNextFrame) {
    Life life = Follow(0.5f);
    EXPECT_NEAR(life.endAt, kFrame, kFrame / 2);
    EXPECT_NEAR(life.goneAt, 0.5, kFrame / 2);
}

// The row is moved after the spawn: a text attached to the target would follow it to x = -3.
TEST_F(FloatingTextTest, TheTextStaysWhereItAppearedAndHasNoParent) {
    UIManager::instance->SpawnFloatingText(*scene.Find("Row/Target"), "$1 K");
    Engine::GameObject& copy = scene.Root().Child(scene.Root().ChildCount() - 1);
    scene.Find("Row")->SetPosition({-5, 0, 0});
    scene.RunFrame(kFrame);
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_EQ(copy.Position(), (Engine::Vector3{12, 3, 0}));
}

}  // namespace

namespace {

// Texts 0.5 high (a line of 50 canvas units) that rise 1 world unit in their first second.
constexpr const char* kRisingScene = R"({
  "templates": {
    "Floating": {
      "components": [
        {"type": "Label", "fields": {"FontSize": 50}},
        {"type": "Animator", "fields": {"States": [
          {"Name": "Start", "PositionKeys": [{"Time": 0, "Value": [0, 0, 0]}, {"Time": 1, "Value": [0, 1, 0]}]},
          {"Name": "End"}]}},
        {"type": "FloatingText", "fields": {"Text": ".", "animator": "."}}
      ]
    }
  },
  "objects": [
    {"name": "UIManager", "components": [{"type": "UIManager", "fields": {"floatingTextTemplate": "Floating", "DestroyTime": 2}}]},
    {"name": "Near", "position": [0, 0, 0]},
    {"name": "Far", "position": [8, 0, 0]}
  ]
})";

// Here the lifetime of 2 seconds comes from the scene text, and no camera is created unless a test
// makes one.
class RisingTexts : public ::testing::Test {
protected:
    RisingTexts() : content(Engine::Content::LoadSceneFromText(scene, kRisingScene, "rising.json")) {
        scene.RunFrame(kFrame);
    }
    // Returns a reference that notices the removal, because texts disappear by themselves while a
    // test still holds them.
    Engine::Ref<Engine::GameObject> Spawn(const char* at) {
        UIManager::instance->SpawnFloatingText(*scene.Find(at), "$5");
        return Engine::Ref<Engine::GameObject>(&scene.Root().Child(scene.Root().ChildCount() - 1));
    }
    void RunFor(double seconds) {
        // Rounded to the nearest whole frame, so that an inexact quotient does not lose one: 2.1
        // seconds are 126 frames.
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) scene.RunFrame(kFrame);
    }

    Engine::Scene scene;
    Engine::Content::LoadedContent content;
};

// Left to their animation, texts 0.2 seconds apart would be only 0.2 units apart, less than a line
// of 0.5, so older ones have to be pushed up. The list runs from oldest to newest, and each text
// is checked against the one after it in every frame, which would show even a brief overlap.
TEST_F(RisingTexts, TextsComingQuicklyAtOneSpotStackALineApartEveryFrameAndAllGoAfterTheirLifetime) {
    std::vector<Engine::Ref<Engine::GameObject>> texts;
    for (int i = 0; i < 4; ++i) {
        texts.push_back(Spawn("Near"));  // one every 0.2 s: each would rise only 0.2 from the one before
        EXPECT_EQ(texts.back()->Position().y, 0) << "the newest appears where it was asked for";
        for (int frame = 0; frame < 12; ++frame) {
            scene.RunFrame(kFrame);
            for (std::size_t k = 1; k < texts.size(); ++k)
                ASSERT_GE(texts[k - 1]->Position().y - texts[k]->Position().y, 0.5f - 1e-3f)
                    << "text " << k - 1 << " over text " << k << ", frame " << frame << " after text " << i;
        }
    }
    for (const auto& text : texts) EXPECT_EQ(text->Position().x, 0) << "pushed up only";
    const float newestRose = texts.back()->Position().y;
    // Twelve frames are 0.2 seconds, so the newest should have risen 0.2. Stacking moves the older
    // texts, not this one.
    EXPECT_NEAR(newestRose, 12 * kFrame, kFrame) << "the newest rises as its animation says";

    // The newest text is already 0.2 seconds old, so 2.1 more outlast every lifetime of 2.
    RunFor(2.1);
    for (const auto& text : texts) EXPECT_FALSE(text) << "removed after its lifetime";
}

// The spots are 8 units apart, so both texts should just follow their animation: 0.5 units after
// half a second.
TEST_F(RisingTexts, TextsAtDifferentSpotsDoNotPushEachOther) {
    auto near = Spawn("Near");
    auto far = Spawn("Far");
    RunFor(0.5);
    EXPECT_NEAR(near->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(far->Position().y, 0.5f, 0.02f);
}

TEST_F(RisingTexts, ATextWithinAWidthOfTwoColumnsStacksInTheOlderOne) {
    // A text here is a unit wide: columns began at 0 and at 1 (not within a width of 0).
    Engine::GameObject& between = Engine::CreateObject("Between");
    between.SetPosition({0.5f, 0, 0});
    Engine::GameObject& right = Engine::CreateObject("Right");
    right.SetPosition({1, 0, 0});
    // The order of these spawns decides which column is the older one. No frame runs in between,
    // so the positions checked below come from the spawning alone and not from the animation.
    auto first = Spawn("Near");
    auto second = Spawn("Right");
    auto third = Spawn("Between");
    EXPECT_EQ(third->Position().y, 0);
    EXPECT_NEAR(first->Position().y, 0.5f, 1e-4f) << "pushed up by the text that joined its column";
    EXPECT_EQ(second->Position().y, 0) << "the newer column is left alone";
}

// The three spawns past the cap are dropped, not queued: after the next frame only the newly asked
// text is added, which makes the cap plus one.
TEST_F(RisingTexts, AFramesTextsPastItsCapAreNotMadeAndTheNextFrameMakesThemAgain) {
    const int before = scene.Root().ChildCount();
    for (int i = 0; i < UIManager::MaxTextsPerFrame + 3; ++i)
        UIManager::instance->SpawnFloatingText(*scene.Find("Near"), "$5");
    EXPECT_EQ(scene.Root().ChildCount() - before, UIManager::MaxTextsPerFrame);
    scene.RunFrame(kFrame);
    UIManager::instance->SpawnFloatingText(*scene.Find("Far"), "$5");
    EXPECT_EQ(scene.Root().ChildCount() - before, UIManager::MaxTextsPerFrame + 1);
}

// The view reaches 2.8125 units to each side, yet a text at x = 5 is still made while one at 6 is
// not. A margin beyond the edge is therefore allowed, and only texts farther out are skipped.
TEST_F(RisingTexts, NoTextIsMadeFarOutsideTheCamerasView) {
    // A view 10 units high and 5.625 wide around x = 0 (the 720 x 1280 screen).
    Engine::GameObject& cameraObject = Engine::CreateObject("Camera");
    cameraObject.SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 5;
    scene.RunFrame(kFrame);
    struct Case {
        float x, y;
        bool made;
    };
    // The cases test each side on its own: two fail by x, to the right and to the left, and the
    // last fails by y alone.
    for (Case c : {Case{0, 0, true}, Case{5, 0, true}, Case{-5, 4, true}, Case{6, 0, false}, Case{-40, 0, false},
                   Case{0, 11, false}}) {
        Engine::GameObject& spot = Engine::CreateObject("Spot");
        spot.SetPosition({c.x, c.y, 0});
        // Counted after the spot is created, because the spot is itself a child of the root.
        const int before = scene.Root().ChildCount();
        UIManager::instance->SpawnFloatingText(spot, "$5");
        EXPECT_EQ(scene.Root().ChildCount() - before, c.made ? 1 : 0) << "at " << c.x << ", " << c.y;
        // Starts a new frame for the next case, so the cap on texts per frame does not add up
        // across the cases.
        scene.RunFrame(kFrame);
    }
}

}  // namespace
