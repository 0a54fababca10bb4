// The target shop's slots in the running game tell a locked type, one the hangar can take now and
// an owned one apart (the row's colour, a lock with the number still to destroy, a check mark), as
// the scene report shows them; the texts the slot itself writes stay as they were; and the list
// opens at its top for each hangar, however far it was scrolled before.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/SceneReport.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollArea.h"
#include "supply/TargetItemSlot.h"
#include "supply/TargetSlotLook.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;
using State = Tarnbolt::TargetSlotLook::State;

constexpr const char* kList = "ShopCanvas/TargetShop/Panel/Window/List";

/// The slot's path in the list: siblings of one name carry their index from the second on.
std::string SlotPath(int i) {
    return std::string(kList) + "/TargetItemSlot" + (i ? "[" + std::to_string(i + 1) + "]" : "");
}

class TargetShopLook : public ::testing::Test {
protected:
    TargetShopLook() {
        Engine::AudioSystem::UseSilentOutput();
        play.Loaded();
        play.BuildWithTank(0);
    }
    /// Every shown object of the scene report by path, with its texts.
    std::map<std::string, nlohmann::json> Report() {
        std::map<std::string, nlohmann::json> shown;
        const nlohmann::json report = nlohmann::json::parse(Engine::SceneReportJson(game.scene));
        for (const auto& object : report["objects"])
            if (object["active"].get<bool>()) shown[object["path"].get<std::string>()] = object;
        return shown;
    }
    static std::string Text(const nlohmann::json& object) {
        for (const auto& component : object["components"])
            if (component["type"] == "Label") return component["fields"]["Text"].get<std::string>();
        return "";
    }

    Device device;
    GameRun game;
    PanelPlay play{game};
};

TEST_F(TargetShopLook, LockedReadyAndOwnedSlotsLookDifferentAndLockedOnesSayHowManyMore) {
    // The catalogue unlocks at 0, 15, 40 and 100 destroyed; this hangar owns the first and has 28.
    play.Tap("HangarSpawnPoint/Hangar/ShowTargetsButton");
    play.Tap(SlotPath(0) + "/BuyButton");
    play.Hangar(0).HangarData->AmountDestroyedTargets = 28;
    play.Tap("ShopCanvas/TargetShop/Panel/Window/CloseButton");
    play.Tap("HangarSpawnPoint/Hangar/ShowTargetsButton");

    const State expected[] = {State::Owned, State::Ready, State::Locked, State::Locked};
    const char* remaining[] = {nullptr, nullptr, "12 more", "72 more"};
    auto report = Report();
    std::map<State, Engine::Color> colours;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(SlotPath(i));
        Engine::GameObject& slot = game.Object(SlotPath(i));
        EXPECT_EQ(slot.GetComponent<Tarnbolt::TargetSlotLook>()->Current(), expected[i]);
        colours[expected[i]] = slot.GetComponent<Engine::Image>()->GetPicture().Color;
        EXPECT_EQ(report.count(SlotPath(i) + "/IconTile/Lock"), expected[i] == State::Locked ? 1u : 0u);
        EXPECT_EQ(report.count(SlotPath(i) + "/IconTile/Owned"), expected[i] == State::Owned ? 1u : 0u);
        if (remaining[i]) {
            ASSERT_EQ(report.count(SlotPath(i) + "/Remaining"), 1u);
            const auto& label = report[SlotPath(i) + "/Remaining"];
            EXPECT_EQ(Text(label), remaining[i]);
            EXPECT_GE(label["layout"]["rect"][3].get<double>(), 24) << "at least 24 pixels high";
        } else {
            EXPECT_EQ(report.count(SlotPath(i) + "/Remaining"), 0u);
        }
        // The slot's own texts, which the bots read, are as the slot wrote them.
        const auto* slotComponent = slot.GetComponent<Tarnbolt::TargetItemSlot>();
        EXPECT_EQ(Text(report[SlotPath(i) + "/Name"]), slotComponent->targetItem->targetData->NameTarget.value_or(""));
        EXPECT_EQ(Text(report[SlotPath(i) + "/BuyButton/Caption"]),
                  std::to_string(slotComponent->targetItem->targetData->AmountDestroyedTargets));
    }
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_NE(colours[State::Locked], colours[State::Ready]);
    EXPECT_NE(colours[State::Locked], colours[State::Owned]);
    EXPECT_NE(colours[State::Ready], colours[State::Owned]);

    // Destroying the rest while the shop is open: the lock goes and the row brightens.
    play.Hangar(0).HangarData->AmountDestroyedTargets = 40;
    game.RunFrame();
    EXPECT_EQ(game.Object(SlotPath(2)).GetComponent<Tarnbolt::TargetSlotLook>()->Current(), State::Ready);
    EXPECT_FALSE(game.Object(SlotPath(2) + "/IconTile/Lock").ActiveInHierarchy());
    EXPECT_EQ(game.Object(SlotPath(3) + "/Remaining").GetComponent<Engine::Label>()->Text(), "60 more");
}

TEST_F(TargetShopLook, TheListOpensAtItsTopForEachHangar) {
    PanelPlay::Earn(5, 1);
    play.BuildWithTank(1);
    Engine::ScrollArea& list = *game.Object(kList).GetComponent<Engine::ScrollArea>();

    play.Tap("HangarSpawnPoint/Hangar/ShowTargetsButton");
    Report();  // lays the screen out, as a drawn frame would
    ASSERT_GT(list.MaxScroll().y, 0) << "the list is longer than its window";
    game.Play(std::to_string(game.scene.Time() + 0.05) + " drag 360 900 360 500 0.3\n");
    game.RunFor(0.6);
    ASSERT_GT(list.ScrollOffset().y, 0) << "scrolled down";

    for (int k : {1, 0}) {
        SCOPED_TRACE(k);
        play.Tap("ShopCanvas/TargetShop/Panel/Window/CloseButton");
        play.Hangar(k).ShowTargetsButton->Click();
        game.RunFrame();
        Report();
        EXPECT_EQ(list.ScrollOffset().y, 0);
        list.SetScrollOffset({0, list.MaxScroll().y});
        ASSERT_GT(list.ScrollOffset().y, 0);
    }
}

}  // namespace
