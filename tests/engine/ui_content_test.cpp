// User-interface pieces placed by content: a button bound to an action, its caption, an animator's
// states and a particle effect, loaded by the content loader and driven by taps.
#include "ui_test_support.h"

#include "engine/content/Content.h"
#include "platform/Animation.h"
#include "platform/ComponentTypes.h"
#include "platform/Particles.h"

#include <gtest/gtest.h>

namespace UIContentTest {

/// Counts the clicks that content binds to it.
class ClickCounter : public Engine::Component {
public:
    void Count() { ++count; }
    int count = 0;
};

ENGINE_COMPONENT(ClickCounter);
// Content names this action "ClickCounter.Count", the type and the method joined by a dot, beside
// the Target object that carries the component. Renaming either one means changing the string in
// kShop as well.
ENGINE_CLICK_ACTION(ClickCounter, Count);

}  // namespace UIContentTest

using namespace Engine;
using namespace EngineTest;
using UIContentTest::ClickCounter;

namespace {

// Shop and BuyButton are joined only by the Target name, so a click has to reach a component on
// another object. The Pulse keys start and end at scale 1 with 1.1 at half time, so the loop
// closes without a jump.
const char* kShop = R"({
  "objects": [
    {"name": "Shop", "components": [{"type": "ClickCounter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "BuyButton",
       "components": [
         {"type": "RectTransform", "fields": {"AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1], "Pivot": [0.5, 1],
                                              "Position": [0, -40], "Size": [300, 120]}},
         {"type": "Image", "fields": {"Picture": {"Shape": "RoundedBox", "Color": "#20a040"}}},
         {"type": "Button", "fields": {"OnClick": [{"Target": "Shop", "Action": "ClickCounter.Count"}]}},
         {"type": "Animator", "fields": {"DefaultState": "Pulse", "States": [
           {"Name": "Pulse", "Loop": true,
            "ScaleKeys": [{"Time": 0, "Value": [1, 1, 1]}, {"Time": 0.5, "Value": [1.1, 1.1, 1]},
                          {"Time": 1, "Value": [1, 1, 1]}]}]}},
         {"type": "ParticleSystem", "fields": {"Burst": 8, "Duration": 0.5, "StartColor": "#ffd700"}}
       ],
       "children": [
         {"name": "Caption", "components": [
           {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0]}},
           {"type": "Label", "fields": {"Text": "Buy", "FontSize": 40, "Alignment": "MiddleCenter"}}]}
       ]}
    ]}
  ]
})";

// The taps come first because the frames they run also advance the animator, whose state and scale
// are checked further down.
TEST_F(UIScene, ContentPlacesABoundButtonWithCaptionAnimatorAndEffect) {
    auto content = Content::LoadSceneFromText(scene, kShop, "shop.json");
    GameObject* buy = scene.Find("Canvas/BuyButton");
    ASSERT_NE(buy, nullptr);
    auto* counter = scene.Find("Shop")->GetComponent<ClickCounter>();

    // Anchored to the bottom edge: 300 × 120 with its bottom 40 units above the canvas's bottom.
    Tap({360, 1180});
    // The pivot stands at 1280 − 40 = 1240 and the button is 120 high, so its top edge is at 1120.
    // Even at the pulse's peak it reaches only 1240 − 132 = 1108, so y = 1000 misses at any moment
    // of the animation.
    Tap({360, 1000});  // above it
    EXPECT_EQ(counter->count, 1);

    // Fatal on failure, because the next line dereferences the caption.
    ASSERT_NE(buy->GetComponent<Button>()->Caption(), nullptr);
    EXPECT_EQ(buy->GetComponent<Button>()->Caption()->Text(), "Buy");
    EXPECT_EQ(buy->GetComponent<Image>()->GetPicture().Shape, "RoundedBox");
    auto* animator = buy->GetComponent<Animator>();
    EXPECT_EQ(animator->CurrentState(), "Pulse");
    // The scale is exactly 1 at both ends of the cycle, so the strict comparison holds only once
    // the state has moved off its first key.
    EXPECT_GT(buy->LocalScale().x, 1.0f);  // pulsing since its first frame
    auto* effect = buy->GetComponent<ParticleSystem>();
    effect->Play();
    // No frame runs between Play and this count, so the 8 particles of the burst have to exist as
    // soon as Play returns.
    EXPECT_EQ(effect->ParticleCount(), 8);
}

// One piece of content with a single mistake in it, and the place where the loader has to report
// that mistake.
struct BadField {
    // Becomes the suffix of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    // JSON for one or more components, without the enclosing brackets, which the test adds.
    const char* components;
    // Path to the mistake: the component type, then the fields, with a zero-based index for list
    // entries, as in "Button.OnClick[0].Action".
    const char* field;
};

class UIContentError : public UIScene, public ::testing::WithParamInterface<BadField> {};

TEST_P(UIContentError, IsRefusedNamingTheObjectAndField) {
    // Shop is declared so that the Target in the unknown-action case names an existing object,
    // which leaves the action as the only mistake. The components go on the object named Canvas.
    std::string text = std::string(R"({"objects": [{"name": "Shop"}, {"name": "Canvas", "components": [)") +
                       GetParam().components + "]}]}";
    try {
        auto content = Content::LoadSceneFromText(scene, text, "bad.json");
        // Reached only when loading throws nothing; without it, content accepted by mistake would
        // let the test pass.
        FAIL() << "loaded " << GetParam().components;
    } catch (const ContentError& error) {
        EXPECT_EQ(error.Object(), "Canvas");
        EXPECT_EQ(error.Field(), GetParam().field) << error.what();
    }
}

// Range cases stand just outside what is allowed: LoopFrom is tried before 0 and past the last key
// at 1. A fill of 1.5 is an error here, although Image::SetFillAmount clamps the same value. Keys
// out of order are reported on the whole list, so that path has no key index.
INSTANTIATE_TEST_SUITE_P(
    Fields, UIContentError,
    ::testing::Values(
        BadField{"UnknownAction",
                 R"({"type": "Button", "fields": {"OnClick": [{"Target": "Shop", "Action": "Shop.Vanish"}]}})",
                 "Button.OnClick[0].Action"},
        BadField{"PictureFileMissing", R"({"type": "Image", "fields": {"Picture": {"File": "icons/none.png"}}})",
                 "Image.Picture.File"},
        BadField{"PictureFileNotPng", R"({"type": "Image", "fields": {"Picture": {"File": "icons/truck.bmp"}}})",
                 "Image.Picture.File"},
        BadField{"DrawingPartOfUnknownType",
                 R"({"type": "Image", "fields": {"Picture": {"Drawing": [{"type": "Star"}]}}})",
                 "Image.Picture.Drawing[0].type"},
        BadField{"FillAmountAboveOne", R"({"type": "Image", "fields": {"FillAmount": 1.5}})", "Image.FillAmount"},
        BadField{"UnknownAlignment", R"({"type": "Label", "fields": {"Alignment": "Middle"}})", "Label.Alignment"},
        BadField{"DefaultStateMissing", R"({"type": "Animator", "fields": {"DefaultState": "Idle"}})",
                 "Animator.DefaultState"},
        BadField{"KeysOutOfOrder",
                 R"({"type": "Animator", "fields": {"States": [{"Name": "Go", "PositionKeys": [
                     {"Time": 1, "Value": [0, 0]}, {"Time": 0.5, "Value": [1, 0]}]}]}})",
                 "Animator.States[0].PositionKeys"},
        BadField{"LoopStartBeforeTheState",
                 R"({"type": "Animator", "fields": {"States": [{"Name": "Go", "Loop": true, "LoopFrom": -0.5,
                     "PositionKeys": [{"Time": 0, "Value": [0, 0]}, {"Time": 1, "Value": [1, 0]}]}]}})",
                 "Animator.States[0].LoopFrom"},
        BadField{"LoopStartPastTheLastKey",
                 R"({"type": "Animator", "fields": {"States": [{"Name": "Go", "Loop": true, "LoopFrom": 1.5,
                     "PositionKeys": [{"Time": 0, "Value": [0, 0]}, {"Time": 1, "Value": [1, 0]}]}]}})",
                 "Animator.States[0].LoopFrom"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
