// Tanks in the running game: the preview panel of a built hangar (browsing, prices, the buy button
// following the wallet, closing), buying a tank, and the bought tank standing in its hangar again
// after a restart. Taps go through the screen and the user interface.
#include "scenarios/GameRun.h"

#include "combat/ShootArea.h"
#include "combat/TankControl.h"
#include "economy/MoneyManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "hangars/HangarManager.h"
#include "persistence/DataManager.h"
#include "tanks/PreviewTank.h"
#include "tanks/TankItem.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Tarnbolt::HangarContainer;
using Tarnbolt::MoneyManager;
using Tarnbolt::TankManager;

constexpr const char* kHangar = "HangarSpawnPoint/Hangar";
constexpr const char* kPanel = "HangarSpawnPoint/Hangar/Preview/Panel";

HangarContainer& Hangar(GameRun& game, int k) {
    return *game.Object("HangarSpawnPoint").Child(k).GetComponent<HangarContainer>();
}
TankManager& Tanks() { return *Tarnbolt::GameManager::Instance->TankManager; }
std::string CatalogueName(int i) { return Tanks().TankItem.at(static_cast<std::size_t>(i))->TankItemName.value(); }
int CatalogueSize() { return static_cast<int>(Tanks().TankItem.size()); }
std::string Text(const Engine::GameObject& object, const std::string& path) {
    return object.Find(path)->GetComponent<Engine::Label>()->Text();
}
bool Shown(const Engine::GameObject& object) { return object.ActiveInHierarchy(); }
bool Shown(const Engine::Ref<Engine::Button>& button) { return Shown(button->Owner()); }
bool ShootAreaShown(HangarContainer& hangar) { return Shown(hangar.ShootArea->Owner()); }
bool NameShown(HangarContainer& hangar) { return Shown(hangar.NameTankText->Owner()); }
std::string NameText(HangarContainer& hangar) { return Text(hangar.Owner(), "NameTankText"); }
std::string PriceCaption(HangarContainer& hangar) {
    return Text(hangar.Owner(), "Preview/Panel/BuyTankButton/Caption");
}
bool PanelShown(HangarContainer& hangar) { return Shown(*hangar.previewTank->PreviewTankPanel); }
/// The tanks standing at the hangar's TankPoint (a removed preview copy is gone after its frame).
int TanksAt(HangarContainer& hangar) { return hangar.TankPoint->ChildCount(); }
Tarnbolt::TankControl* TankAt(HangarContainer& hangar) {
    return TanksAt(hangar) == 1 ? hangar.TankPoint->Child(0).GetComponent<Tarnbolt::TankControl>() : nullptr;
}

void Loaded(GameRun& game) {
    ASSERT_TRUE(game.RunUntil([] { return Tarnbolt::GameManager::Instance->IsLoaded(); }));
}
/// A fresh game whose first hangar has been bought and built; the wallet holds 900.
void FirstHangarBuilt(GameRun& game) {
    Loaded(game);
    Hangar(game, 0).BuyHangarButton->Click();
    ASSERT_TRUE(game.RunUntil([&] { return Hangar(game, 0).HangarData->IsBuilt; }));
}
/// A player's tap on the element at `path`, and the frames until it has been handled.
void Tap(GameRun& game, const std::string& path) {
    char line[160];
    std::snprintf(line, sizeof line, "%.3f tap %s\n", game.scene.Time() + 0.05, path.c_str());
    game.Play(line);
    game.RunFor(0.25);
}
void OpenPreview(GameRun& game) { Tap(game, std::string(kHangar) + "/PreviewTankButton"); }
void Right(GameRun& game) { Tap(game, std::string(kPanel) + "/RightButton"); }
void Left(GameRun& game) { Tap(game, std::string(kPanel) + "/LeftButton"); }
void BuyPreviewed(GameRun& game) { Tap(game, std::string(kPanel) + "/BuyTankButton"); }
void ClosePreview(GameRun& game) { Tap(game, std::string(kPanel) + "/CloseButton"); }

/// The previewed entry as the player sees it and as the panel holds it: the name on the label, the
/// record's name and the tank standing at TankPoint with that record.
void ExpectPreviewing(HangarContainer& hangar, int entry) {
    const std::string name = CatalogueName(entry);
    EXPECT_EQ(hangar.previewTank->numTank, entry);
    EXPECT_EQ(NameText(hangar), name);
    ASSERT_TRUE(hangar.previewTank->tankData);
    EXPECT_EQ(hangar.previewTank->tankData->TankItemName, name);
    Tarnbolt::TankControl* tank = TankAt(hangar);
    ASSERT_NE(tank, nullptr) << "exactly one tank stands at TankPoint";
    EXPECT_EQ(tank->TankData, hangar.previewTank->tankData);
    EXPECT_EQ(hangar.ShootArea->TankControl.Get(), tank);
    EXPECT_EQ(tank->barReload.Get(), hangar.barReload.Get());
}

class TankScenario : public ::testing::Test {
protected:
    TankScenario() : sounds(Engine::AudioSystem::UseSilentOutput()) {}
    Device device;
    Engine::SilentAudioOutput& sounds;
};

TEST_F(TankScenario, TheCatalogueOffersFourTypesThatFireDifferently) {
    GameRun game;
    Loaded(game);
    ASSERT_GE(CatalogueSize(), 4);
    for (int i = 0; i < CatalogueSize(); ++i) {
        for (int j = i + 1; j < CatalogueSize(); ++j) {
            const auto& a = *Tanks().TankItem[static_cast<std::size_t>(i)];
            const auto& b = *Tanks().TankItem[static_cast<std::size_t>(j)];
            EXPECT_NE(a.TankItemName, b.TankItemName);
            EXPECT_NE(a.TankTemplate, b.TankTemplate);
            const auto& ua = *a.TankData->UpgrateData;
            const auto& ub = *b.TankData->UpgrateData;
            EXPECT_TRUE(ua.ReloadGun != ub.ReloadGun || ua.GunSpread != ub.GunSpread ||
                        a.TankData->ForceShooting != b.TankData->ForceShooting)
                << CatalogueName(i) << " and " << CatalogueName(j) << " fire alike";
        }
    }
}

TEST_F(TankScenario, OpeningShowsTheFirstEntryAndTheArrowsWrapAtBothEnds) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    ASSERT_TRUE(Shown(hangar.PreviewTankButton));
    EXPECT_FALSE(ShootAreaShown(hangar));
    EXPECT_FALSE(NameShown(hangar));

    sounds.Clear();
    OpenPreview(game);
    EXPECT_TRUE(PanelShown(hangar));
    EXPECT_FALSE(Shown(hangar.PreviewTankButton));
    EXPECT_TRUE(ShootAreaShown(hangar));
    EXPECT_TRUE(NameShown(hangar));
    ExpectPreviewing(hangar, 0);
    EXPECT_EQ(sounds.PlayedClips(), (std::vector<std::string>{"Click", "Click"}));  // the button, the first entry

    const int last = CatalogueSize() - 1;
    struct Press {
        void (*press)(GameRun&);
        int expected;
    };
    // Right through the whole catalogue and past its end, then left past its start.
    std::vector<Press> presses;
    for (int i = 1; i <= last; ++i) presses.push_back({Right, i});
    presses.push_back({Right, 0});
    presses.push_back({Right, 1});
    presses.push_back({Left, 0});
    presses.push_back({Left, last});
    presses.push_back({Left, last - 1});
    for (std::size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i));
        sounds.Clear();
        presses[i].press(game);
        ExpectPreviewing(hangar, presses[i].expected);
        EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"Click"});
    }
}

TEST_F(TankScenario, AStepOfTwoWrapsWithoutCarryingTheRemainder) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    OpenPreview(game);
    const int last = CatalogueSize() - 1;
    struct Case {
        int from, step, expected;
    };
    const std::vector<Case> cases = {
        {last, +2, 0},                     // past the end by two: the first entry, not the second
        {last - 1, +2, 0},                 // exactly one past the end
        {0, +2, 2},        {1, -2, last},  // before the start: the last entry
        {0, -2, last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " by " + std::to_string(c.step));
        hangar.previewTank->numTank = c.from;
        hangar.previewTank->ChangeTank(c.step);
        game.RunFrame();
        ExpectPreviewing(hangar, c.expected);
    }
}

TEST_F(TankScenario, EveryEntryCostsTheHangarsPriceTimesSetPriceConst) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    ASSERT_EQ(Tanks().SetPriceConst, 3);
    struct Case {
        float hangarPrice;
        int hangarTier;
        float price;
        int tier;
        std::string caption;
    };
    const std::vector<Case> cases = {
        {100, 0, 300, 0, "300 "},     // the first hangar of a game, as bought
        {400, 1, 1.2f, 2, "1.20 M"},  // 1200 at tier 1 moves up a tier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        hangar.HangarData->Price = c.hangarPrice;
        hangar.HangarData->PriceTier = c.hangarTier;
        OpenPreview(game);
        for (int i = 0; i < CatalogueSize(); ++i) {
            SCOPED_TRACE(CatalogueName(i));
            EXPECT_FLOAT_EQ(hangar.previewTank->tankData->Price, c.price);
            EXPECT_EQ(hangar.previewTank->tankData->PriceTier, c.tier);
            EXPECT_EQ(PriceCaption(hangar), c.caption);
            Right(game);
        }
        ClosePreview(game);
    }
}

TEST_F(TankScenario, TheBuyButtonBecomesUsableAsMoneyComesInWhileThePanelIsOpen) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    MoneyManager::instance->Sub(700, 0);  // 200 left; a tank costs 300
    OpenPreview(game);
    const Engine::Ref<Engine::Button>& buy = hangar.previewTank->BuyTankButton;
    EXPECT_FALSE(buy->Interactable());
    EXPECT_EQ(PriceCaption(hangar), "300 ");

    // A tap on the unusable button buys nothing; the purchase itself refuses with only its click.
    BuyPreviewed(game);
    sounds.Clear();
    hangar.BuyTank();
    EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"Click"});
    EXPECT_NEAR(MoneyManager::data->Money, 200, 1e-3);
    EXPECT_FALSE(hangar.HangarData->TankData);
    EXPECT_TRUE(PanelShown(hangar));

    MoneyManager::instance->Add(99, 0);
    EXPECT_FALSE(buy->Interactable());
    MoneyManager::instance->Add(1, 0);  // 300: exactly the price
    EXPECT_TRUE(buy->Interactable());
    BuyPreviewed(game);
    EXPECT_TRUE(hangar.HangarData->TankData);
    EXPECT_NEAR(MoneyManager::data->Money, 0, 1e-3);
}

TEST_F(TankScenario, ClosingWithoutBuyingTakesTheTankAwayAndReopeningStartsAtTheFirstEntry) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    OpenPreview(game);
    Right(game);
    Right(game);
    ClosePreview(game);
    EXPECT_FALSE(PanelShown(hangar));
    EXPECT_EQ(TanksAt(hangar), 0);
    EXPECT_FALSE(hangar.previewTank->tankData);
    EXPECT_FALSE(ShootAreaShown(hangar));
    EXPECT_FALSE(NameShown(hangar));
    EXPECT_TRUE(Shown(hangar.PreviewTankButton));
    EXPECT_NEAR(MoneyManager::data->Money, 900, 1e-3);
    EXPECT_TRUE(Tanks().TankData.empty());

    OpenPreview(game);
    ExpectPreviewing(hangar, 0);
}

TEST_F(TankScenario, BuyingKeepsThePreviewedTankWithItsPricesAndAFreshId) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    // Every hangar record keeps the tank price factor in force when it was made.
    EXPECT_EQ(hangar.HangarData->TankPriceConst, 3);
    EXPECT_EQ(Hangar(game, 1).HangarData->TankPriceConst, 3);

    OpenPreview(game);
    Right(game);
    Tarnbolt::TankControl* previewed = TankAt(hangar);
    sounds.Clear();
    BuyPreviewed(game);
    // The press, then the new tank's celebration.
    EXPECT_EQ(sounds.PlayedClips(), (std::vector<std::string>{"Click", "MoneyReward"}));
    EXPECT_NEAR(MoneyManager::data->Money, 600, 1e-3);

    const auto& record = hangar.HangarData->TankData;
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->IsBought);
    EXPECT_EQ(record->TankItemName, CatalogueName(1));
    ASSERT_TRUE(record->Id);
    EXPECT_FALSE(record->Id->empty());
    EXPECT_EQ(hangar.HangarData->TankId, record->Id);
    // The previewed copy is the hangar's tank, with the hangar record's own tank record.
    ASSERT_EQ(TankAt(hangar), previewed);
    EXPECT_EQ(hangar.TankControl.Get(), previewed);
    EXPECT_EQ(previewed->TankData, record);
    ASSERT_EQ(Tanks().TankData.size(), 1u);
    EXPECT_EQ(Tanks().TankData[0], record);
    ASSERT_EQ(Tanks().TankControls.size(), 1u);
    EXPECT_EQ(Tanks().TankControls[0].Get(), previewed);
    // Registering the same tank again changes nothing.
    Tanks().Setup(previewed);
    EXPECT_EQ(Tanks().TankData.size(), 1u);
    EXPECT_EQ(Tanks().TankControls.size(), 1u);

    // 300 × SetUpgratePriceConst 0.5 = 150 for each upgrade; ÷ the content's DivisionMoneAddConst a hit.
    const auto& upgrades = *record->UpgrateData;
    for (auto [price, tier] : {std::pair{upgrades.MoneyAddPrice, upgrades.MoneyAddTierPrice},
                               std::pair{upgrades.ReloadGunPrice, upgrades.ReloadGunTierPrice},
                               std::pair{upgrades.GunSpreadPrice, upgrades.GunSpreadTierPrice}}) {
        EXPECT_FLOAT_EQ(price, 150);
        EXPECT_EQ(tier, 0);
    }
    EXPECT_FLOAT_EQ(upgrades.MoneyAdd, 150 / Tanks().DivisionMoneAddConst);
    EXPECT_EQ(upgrades.MoneyAddTier, 0);
    // The catalogue's own record is not the one sold.
    EXPECT_FALSE(Tanks().TankItem[1]->TankData->IsBought);
    EXPECT_NE(Tanks().TankItem[1]->TankData->UpgrateData, record->UpgrateData);

    // Built, with tank: the panel and the preview button are gone for good.
    EXPECT_FALSE(PanelShown(hangar));
    EXPECT_FALSE(Shown(hangar.PreviewTankButton));
    EXPECT_TRUE(Shown(hangar.UpgrateTankButton));
    EXPECT_TRUE(ShootAreaShown(hangar));
    EXPECT_TRUE(NameShown(hangar));
    EXPECT_EQ(NameText(hangar), CatalogueName(1));
    EXPECT_TRUE(Shown(hangar.ShowTargetsButton));
    EXPECT_TRUE(Shown(hangar.HangarInfoButton));
    game.RunFor(1);
    EXPECT_EQ(TankAt(hangar), previewed);
}

TEST_F(TankScenario, ARestartPutsTheBoughtTankBackInItsHangarWithOneSharedRecord) {
    std::string id;
    {
        GameRun game;
        FirstHangarBuilt(game);
        OpenPreview(game);
        Left(game);
        BuyPreviewed(game);
        id = Hangar(game, 0).HangarData->TankData->Id.value();
        game.scene.SendApplicationPause(true);
    }
    GameRun game;
    Loaded(game);
    HangarContainer& hangar = Hangar(game, 0);
    const auto& record = hangar.HangarData->TankData;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Id, id);
    EXPECT_EQ(record->TankItemName, CatalogueName(CatalogueSize() - 1));
    Tarnbolt::TankControl* tank = TankAt(hangar);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(hangar.TankControl.Get(), tank);
    // One record, held by the hangar record, the tank list and the tank's control.
    EXPECT_EQ(tank->TankData, record);
    ASSERT_EQ(Tanks().TankData.size(), 1u);
    EXPECT_EQ(Tanks().TankData[0], record);
    EXPECT_EQ(Tarnbolt::DataManager::tankData[0], record);
    // A restored tank is listed by loading, so it is not registered as a control of this run.
    EXPECT_TRUE(Tanks().TankControls.empty());
    EXPECT_EQ(hangar.ShootArea->TankControl.Get(), tank);
    EXPECT_EQ(tank->barReload.Get(), hangar.barReload.Get());

    EXPECT_TRUE(Shown(hangar.UpgrateTankButton));
    EXPECT_TRUE(ShootAreaShown(hangar));
    EXPECT_FALSE(Shown(hangar.PreviewTankButton));
    EXPECT_TRUE(NameShown(hangar));
    EXPECT_EQ(NameText(hangar), CatalogueName(CatalogueSize() - 1));
    EXPECT_EQ(Text(hangar.Owner(), "AmountDestroyedTargetsText"), "0");
}

TEST_F(TankScenario, ASavedTankOfNoCatalogueEntryLeavesTheHangarEmptyAndItsRecordUntouched) {
    {
        GameRun game;
        FirstHangarBuilt(game);
        OpenPreview(game);
        BuyPreviewed(game);
        Hangar(game, 0).HangarData->TankData->TankItemName = "Tiger Moth";  // a type no longer sold
        game.scene.SendApplicationPause(true);
    }
    std::shared_ptr<Tarnbolt::TankData> kept;
    {
        GameRun game;
        Loaded(game);
        HangarContainer& hangar = Hangar(game, 0);
        EXPECT_EQ(TanksAt(hangar), 0);
        EXPECT_FALSE(hangar.TankControl);
        EXPECT_TRUE(Shown(hangar.PreviewTankButton));
        EXPECT_FALSE(Shown(hangar.UpgrateTankButton));
        EXPECT_FALSE(ShootAreaShown(hangar));
        kept = hangar.HangarData->TankData;
        ASSERT_TRUE(kept);
        game.scene.SendApplicationPause(true);
    }
    GameRun game;
    Loaded(game);
    ASSERT_EQ(Tarnbolt::DataManager::tankData.size(), 1u);
    const auto& stored = *Tarnbolt::DataManager::tankData[0];
    EXPECT_EQ(stored.TankItemName, "Tiger Moth");
    EXPECT_EQ(stored.Id, kept->Id);
    EXPECT_TRUE(stored.IsBought);
    EXPECT_FLOAT_EQ(stored.UpgrateData->MoneyAdd, 150 / Tanks().DivisionMoneAddConst);
    EXPECT_EQ(Hangar(game, 0).HangarData->TankData, Tarnbolt::DataManager::tankData[0]);

    // Buying another tank gives the hangar a new record; the old one stays in the list.
    OpenPreview(game);
    BuyPreviewed(game);
    EXPECT_NE(Hangar(game, 0).HangarData->TankData, Tarnbolt::DataManager::tankData[0]);
    ASSERT_EQ(Tanks().TankData.size(), 2u);
    EXPECT_EQ(Tanks().TankData[0]->TankItemName, "Tiger Moth");
}

TEST_F(TankScenario, EntriesMarkedBoughtAreSkippedForOneLapAtMost) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    const int last = CatalogueSize() - 1;
    Tanks().TankItem[0]->TankData->IsBought = true;
    Tanks().TankItem[1]->TankData->IsBought = true;

    OpenPreview(game);  // entry 0 is taken: the first entry for sale after it
    ExpectPreviewing(hangar, 2);
    Left(game);  // 1 and 0 are skipped leftwards
    ExpectPreviewing(hangar, last);
    Right(game);  // 0 and 1 are skipped rightwards
    ExpectPreviewing(hangar, 2);

    for (auto& entry : Tanks().TankItem) entry->TankData->IsBought = true;
    EngineTest::WarningCapture warnings;
    Right(game);
    EXPECT_EQ(TanksAt(hangar), 0);
    EXPECT_FALSE(hangar.previewTank->tankData);
    EXPECT_FALSE(hangar.previewTank->BuyTankButton->Interactable());
    EXPECT_EQ(PriceCaption(hangar), Tarnbolt::PreviewTank::SoldOutCaption);
    EXPECT_EQ(NameText(hangar), "");
    EXPECT_EQ(warnings.warnings.size(), 1u);

    // Money coming in does not make the button usable, and the purchase buys nothing.
    MoneyManager::instance->Add(5, 1);
    EXPECT_FALSE(hangar.previewTank->BuyTankButton->Interactable());
    hangar.BuyTank();
    EXPECT_FALSE(hangar.HangarData->TankData);

    // Opening again finds nothing either; closing leaves the hangar as it was.
    ClosePreview(game);
    OpenPreview(game);
    EXPECT_EQ(TanksAt(hangar), 0);
    EXPECT_EQ(warnings.warnings.size(), 2u);
    ClosePreview(game);
    EXPECT_TRUE(Shown(hangar.PreviewTankButton));
}

TEST_F(TankScenario, AReopenedPanelFollowsTheWalletAgain) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    OpenPreview(game);
    ClosePreview(game);
    MoneyManager::instance->Sub(700, 0);  // 200 left; a tank costs 300
    OpenPreview(game);
    const Engine::Ref<Engine::Button>& buy = hangar.previewTank->BuyTankButton;
    EXPECT_FALSE(buy->Interactable());
    MoneyManager::instance->Add(100, 0);
    EXPECT_TRUE(buy->Interactable());
    MoneyManager::instance->Sub(50, 0);
    EXPECT_FALSE(buy->Interactable());
}

// Every payment raises the money notification: hangars already bought and closed panels, whose
// captions cannot change, do not listen, so a long row costs a payment nothing more.
TEST_F(TankScenario, OnlyTheHangarForSaleAndAnOpenPanelFollowTheWallet) {
    GameRun game;
    FirstHangarBuilt(game);
    MoneyManager::instance->Add(1, 4);  // enough for every hangar and tank below
    const int followers = MoneyManager::UpdateUI.Count();

    for (int k = 0; k < 3; ++k) {
        HangarContainer& hangar = Hangar(game, k);
        if (k > 0) {
            hangar.BuyHangar();
            hangar.HangarData->RemainingBuildTime = 0;
            ASSERT_TRUE(game.RunUntil([&] { return hangar.HangarData->IsBuilt; }));
        }
        EXPECT_EQ(MoneyManager::UpdateUI.Count(), followers) << "hangar " << k << " built";
        hangar.PreviewTank();
        EXPECT_EQ(MoneyManager::UpdateUI.Count(), followers + 1) << "hangar " << k << " previewing";
        hangar.previewTank->ClosePanel();
        EXPECT_EQ(MoneyManager::UpdateUI.Count(), followers) << "hangar " << k << " closed";
        hangar.PreviewTank();
        hangar.BuyTank();
        ASSERT_TRUE(hangar.HangarData->TankData);
        EXPECT_EQ(MoneyManager::UpdateUI.Count(), followers) << "hangar " << k << " with its tank";
    }
}

}  // namespace
