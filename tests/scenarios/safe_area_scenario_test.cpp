// The main scene on a phone with a notch and a home bar: every panel and button placed on a screen
// canvas moves inside the safe area by what its anchors hold it to, and backdrops still cover the
// screen.
#include "scenarios/GameRun.h"

#include "engine/ui/SafeArea.h"
#include "engine/ui/UILayout.h"
#include "platform/Camera.h"
#include "platform/UI.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

/// Where the layout puts each element standing directly on a screen canvas, by path.
std::map<std::string, Engine::Rect> TopElements(Scenario::GameRun& game) {
    std::map<std::string, Engine::Rect> rects;
    for (const Engine::UIPlacement& placement : Engine::LayOutUI(game.scene, Engine::Camera::Main())) {
        if (placement.worldSpace || placement.object == placement.canvas) continue;
        const Engine::GameObject* parent = placement.object->Parent();
        if (parent != placement.canvas) continue;
        rects[parent->Name() + "/" + placement.object->Name()] = placement.screenRect;
    }
    return rects;
}

TEST(SafeAreaScenario, ThePanelsAndButtonsOfTheMainSceneFitInsideAPhonesSafeArea) {
    Scenario::Device device;
    Scenario::GameRun game;
    game.RunFor(1);
    // Every panel of the scene shown, so that each is laid out.
    for (const char* path : {"Canvas/SettingPanel", "OfflineCanvas/OfflinePanel"}) game.Object(path).SetActive(true);
    const auto plain = TopElements(game);
    Engine::SetSafeAreaInsets(Engine::kPhoneSafeArea);
    const auto fitted = TopElements(game);
    Engine::SetSafeAreaInsets({});

    const float top = Engine::kPhoneSafeArea.top, bottom = Engine::kPhoneSafeArea.bottom;
    ASSERT_EQ(plain.size(), fitted.size());
    int moved = 0;
    for (const auto& [path, before] : plain) {
        SCOPED_TRACE(path);
        const Engine::Rect& after = fitted.at(path);
        const auto& rect = *game.Object(path).GetComponent<Engine::RectTransform>();
        EXPECT_FLOAT_EQ(after.Width, before.Width);
        EXPECT_FLOAT_EQ(after.X, before.X);
        if (rect.AnchorMin == Engine::Vector2{0, 0} && rect.AnchorMax == Engine::Vector2{1, 1}) {
            EXPECT_FLOAT_EQ(after.Y, before.Y) << "a backdrop covers the whole screen";
            EXPECT_FLOAT_EQ(after.Height, before.Height);
            continue;
        }
        // Anchored at a height between the safe area's top (0) and bottom (1).
        const float anchor = rect.AnchorMin.y;
        ASSERT_EQ(rect.AnchorMax.y, anchor) << "stretched vertically: not a case of this scene";
        EXPECT_NEAR(after.Y - before.Y, top - anchor * (top + bottom), 1e-3f);
        EXPECT_GE(after.Y, top - 1e-3f) << "inside the safe area";
        EXPECT_LE(after.Y + after.Height, 1280 - bottom + 1e-3f);
        ++moved;
    }
    EXPECT_GE(moved, 3) << "the wallet, the settings button and the boost buttons at least";
    EXPECT_TRUE(fitted.count("Canvas/Wallet"));
}

}  // namespace
