// The wallet shown on the caption of the money manager's button, following every change.

#include "economy/MoneyManager.h"
#include "engine/clock/CultureControl.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "persistence/DataManager.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tarnbolt::MoneyManager;

// Drives a money manager in a small scene built from JSON text and reads back what the caption
// label shows. Each test starts with 1 of tier 1 in a record handed over through DataManager, and
// calls Init before Add or Sub. The record pointers and the UpdateUI event are static, so the
// fixture resets them when a test ends. The Plain button has no ButtonText, for the case with
// nothing to show.
constexpr const char* kWalletScene = R"({"objects": [
    {"name": "MoneyManager", "components": [{"type": "MoneyManager", "fields": {"AddMoney": "Canvas/Wallet"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Wallet", "components": [{"type": "Image"}, {"type": "Button"},
                                          {"type": "ButtonText", "fields": {"text": "Canvas/Wallet/Caption"}}],
         "children": [{"name": "Caption", "components": [{"type": "Label", "fields": {"Text": "?"}}]}]},
        {"name": "Plain", "components": [{"type": "Image"}, {"type": "Button"}]}
    ]}
]})";

class WalletDisplay : public ::testing::Test {
protected:
    WalletDisplay() : content(Engine::Content::LoadSceneFromText(scene, kWalletScene, "wallet.json")) {
        EXPECT_TRUE(Engine::Culture::SetCurrent("en_US"));
        MoneyManager::UpdateUI.Clear();
        store->Money = 1;
        store->MoneyTier = 1;
        Tarnbolt::DataManager::data = store;
        manager = scene.Find("MoneyManager")->GetComponent<MoneyManager>();
    }
    ~WalletDisplay() override {
        Tarnbolt::DataManager::data.reset();
        MoneyManager::data.reset();
        MoneyManager::UpdateUI.Clear();
        Engine::Culture::UseEnvironment();
    }
    std::string Shown() { return scene.Find("Canvas/Wallet/Caption")->GetComponent<Engine::Label>()->Text(); }

    // Must stay ahead of content, whose initializer loads into it: members are built in
    // declaration order.
    Engine::Scene scene;
    Engine::Content::LoadedContent content;
    std::shared_ptr<Tarnbolt::Data> store = std::make_shared<Tarnbolt::Data>();
    MoneyManager* manager = nullptr;
};

TEST_F(WalletDisplay, InitShowsTheWalletAndEveryChangeRefreshesIt) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Shown(), "?");
    manager->Init();
    EXPECT_EQ(Shown(), "1 K");
    // 250 of tier 0 is 250 / 1000 = 0.25 of tier 1.
    manager->Add(250, 0);
    EXPECT_EQ(Shown(), "1.25 K");
    // Spends the whole wallet: zero is shown without a tier letter, but the space before it stays.
    manager->Sub(1.25f, 1);
    EXPECT_EQ(Shown(), "0 ");
    manager->Sub(1, 0);  // refused: the text stays
    EXPECT_EQ(Shown(), "0 ");
}

TEST_F(WalletDisplay, AButtonWithoutCaptionOrNoButtonShowsNothingAndFailsNothing) {
    manager->AddMoney = scene.Find("Canvas/Plain")->GetComponent<Engine::Button>();
    manager->Init();
    manager->Add(1, 0);
    manager->AddMoney.Reset();
    manager->Add(1, 0);
    // Both adds reached the record, with and without a button: 1 + 2 * 0.001 of tier 1.
    EXPECT_FLOAT_EQ(store->Money, 1.002f);
    EXPECT_EQ(Shown(), "?");
}

}  // namespace
