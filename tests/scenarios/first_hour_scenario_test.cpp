// The content's economy over a newcomer's first hour of play with one hangar: the player buys the
// hangar, the free target type, a tank, then every few seconds the cheapest upgrade the wallet
// covers on the tank and truck panels, and spends the hangar's destroyed targets on target space and
// levels in turn. Every upgrade of every panel is bought within the hour.
#include "scenarios/PanelPlay.h"

#include "engine/audio/AudioSystem.h"
#include "hangars/HangarInfo.h"
#include "hangars/HangarManager.h"
#include "persistence/TargetDriverData.h"
#include "supply/TargetDriverSetting.h"
#include "supply/TargetItemSlot.h"
#include "supply/TargetItemsPanel.h"
#include "supply/TargetManager.h"
#include "tanks/TankManager.h"
#include "tanks/TankSetting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Scenario::GameRun;
using Scenario::PanelPlay;

/// One upgrade as the player sees it: its price and its button.
struct Offer {
    std::string name;
    // A function and not a stored value, because the price has to be read again from the live
    // record after each purchase.
    std::function<Tarnbolt::TieredMoney()> price;
    // Tells when the upgrade can go no further. Such an offer is passed over, so it cannot block
    // the dearer ones.
    std::function<bool()> atLimit;
    Engine::Ref<Engine::Button> button;
    int bought = 0;
};

// The tier decides first and the amount only breaks ties: 999 at tier 0 is cheaper than 1.2 at
// tier 1. This holds only for amounts kept in their proper tier, since 1500 at tier 0 would also
// rank below 1 at tier 1.
bool Cheaper(const Tarnbolt::TieredMoney& a, const Tarnbolt::TieredMoney& b) {
    return a.Tier != b.Tier ? a.Tier < b.Tier : a.Money < b.Money;
}

TEST(FirstHour, ANewcomerBuysEveryUpgradeOfEveryPanelWithinTheFirstHour) {
    Scenario::Device device;
    Engine::AudioSystem::UseSilentOutput();
    GameRun game;
    PanelPlay play(game);
    play.Loaded();
    Tarnbolt::HangarContainer& hangar = play.Hangar(0);
    hangar.BuyHangarButton->Click();
    // The construction has to finish before the targets and tank buttons of the hangar are used.
    ASSERT_TRUE(game.RunUntil([&] { return hangar.HangarData->IsBuilt; }));
    auto& shop = *Tarnbolt::GameManager::Instance->TargetManager->targetItemsPanel;
    hangar.ShowTargetsButton->Click();
    game.RunFrame();
    // Guards the access to the first slot below, which would otherwise read past the end of an
    // empty shop.
    ASSERT_FALSE(shop.TargetItemObjects.empty());
    shop.TargetItemObjects[0]->GetComponent<Tarnbolt::TargetItemSlot>()->BuyButton->Click();  // the free type
    shop.ClosePanelButton->Click();
    hangar.PreviewTankButton->Click();
    hangar.previewTank->BuyTankButton->Click();
    game.RunFrame();
    ASSERT_TRUE(hangar.TankControl);

    auto& tankPanel = *Tarnbolt::GameManager::Instance->TankManager->tankSetting;
    auto& truckPanel = *Tarnbolt::GameManager::Instance->TargetManager->targetDriverSetting;
    auto& info = *Tarnbolt::GameManager::Instance->HangarManager->hangarInfo;
    // Bound only after the tank is bought. The price functions capture this reference, so they
    // follow the record as upgrades change it.
    Tarnbolt::UpgrateTankData& tank = *hangar.HangarData->TankData->UpgrateData;
    Tarnbolt::TargetDriverData& truck = *Tarnbolt::GameManager::Instance->TargetManager->targetDriverData;
    // For upgrades without an upper bound: they stay on offer for the whole hour.
    auto never = [] { return false; };
    // Reload and spread improve by falling, so their limits are lower bounds: spread drops out at
    // 1 or less, and reload at the record's own MaxValueReloadGun.
    std::vector<Offer> tankOffers = {
        {"money per hit",
         [&] {
             return Tarnbolt::TieredMoney{tank.MoneyAddPrice, tank.MoneyAddTierPrice};
         },
         never, tankPanel.MoneyAddUpgrateButton},
        {"reload",
         [&] {
             return Tarnbolt::TieredMoney{tank.ReloadGunPrice, tank.ReloadGunTierPrice};
         },
         [&] { return tank.ReloadGun <= tank.MaxValueReloadGun; }, tankPanel.ReloadGunUpgrateButton},
        {"spread",
         [&] {
             return Tarnbolt::TieredMoney{tank.GunSpreadPrice, tank.GunSpreadTierPrice};
         },
         [&] { return tank.GunSpread <= 1; }, tankPanel.GunSpreadUpgrateButton},
    };
    // The two bounded values differ at the edge: a delay of exactly 0.5 may be bought down once
    // more, while an unload time of exactly 0.2 is finished.
    std::vector<Offer> truckOffers = {
        {"speed",
         [&] {
             return Tarnbolt::TieredMoney{truck.SpeedPrice, truck.SpeedPriceTier};
         },
         never, truckPanel.UpgrateSpeedButton},
        {"delay",
         [&] {
             return Tarnbolt::TieredMoney{truck.DealySpawnPrice, truck.DealySpawnPriceTier};
         },
         [&] { return truck.DealySpawn < 0.5f; }, truckPanel.UpgrateDealySpawnButton},
        {"load",
         [&] {
             return Tarnbolt::TieredMoney{truck.AmountTargetsPrice, truck.AmountTargetsPriceTier};
         },
         never, truckPanel.UpgrateAmountTargetsButton},
        {"unload",
         [&] {
             return Tarnbolt::TieredMoney{truck.UnloadTimeTargetsPrice, truck.UnloadTimeTargetsPriceTier};
         },
         [&] { return truck.UnloadTimeTargets <= 0.2f; }, truckPanel.UpgrateUnloadTimeTargetsButton},
    };
    int spaceBought = 0;
    int levelPresses = 0;
    // Buys until the cheapest remaining offer is too dear or all are at their limits. Each click
    // must take money or raise a price, otherwise the loop would not end.
    auto buyCheapest = [&](std::vector<Offer>& offers) {
        for (;;) {
            Offer* cheapest = nullptr;
            for (Offer& offer : offers)
                if (!offer.atLimit() && (!cheapest || Cheaper(offer.price(), cheapest->price()))) cheapest = &offer;
            // If the cheapest cannot be paid, no other offer can, so one check settles the whole
            // panel.
            if (!cheapest || !Tarnbolt::MoneyManager::CheckMoney(cheapest->price().Money, cheapest->price().Tier))
                return;
            cheapest->button->Click();
            ++cheapest->bought;
        }
    };

    auto& record = *hangar.HangarData;
    const auto& thresholds = Tarnbolt::GameManager::Instance->HangarManager->XpLevelHangar;
    // Time passes only in the RunFor below, so the hour is about 720 rounds of 5 s, less the
    // opening purchases. The clicks themselves cost no scene time.
    while (game.scene.Time() < 3600) {
        game.RunFor(5);
        hangar.UpgrateTankButton->Click();
        buyCheapest(tankOffers);
        tankPanel.ClosePanelButton->Click();
        truckPanel.OpenPanel->Click();
        buyCheapest(truckOffers);
        truckPanel.ClosePanelButton->Click();
        // Target space while it trails the level, else the next level once the targets reach it.
        hangar.HangarInfoButton->Click();
        // Indexed by the current level. The checked at() makes a level beyond the list throw
        // instead of reading stray memory.
        const int threshold = thresholds.at(static_cast<std::size_t>(record.Level));
        // At level 0 with space 1 the test 1 <= 1 asks for space. With space 2 the level's turn
        // comes, and at level 1 the test 2 <= 2 asks for space again.
        if (record.AmountSpaceTargets <= record.Level + 1) {
            // Integer division rounds down, so a threshold of 25 lets space be bought from 12
            // destroyed targets.
            if (record.AmountDestroyedTargets >= threshold / 2) {
                info.UpgrateAmountSpaceTargetsButton->Click();
                ++spaceBought;
            }
        } else if (record.AmountDestroyedTargets + record.XpLevel >= threshold) {
            // Stock and XpLevel count together towards the threshold: with 20 needed, 12 in stock
            // and an XpLevel of 8 are enough.
            info.UpgrateXpLevelButton->Click();
            ++levelPresses;
        }
        info.ClosePanelButton->Click();
    }
    // Walks both lists by pointer, so the counts gathered above are read without copying the
    // offers. The name in the message tells which upgrade was never bought.
    for (const auto* offers : {&tankOffers, &truckOffers})
        for (const Offer& offer : *offers) EXPECT_GE(offer.bought, 1) << offer.name;
    EXPECT_GE(spaceBought, 1);
    EXPECT_GE(record.Level, 1);
    EXPECT_GE(levelPresses, 1);
    std::printf(
        "after an hour: tank money %d reload %d spread %d, truck speed %d delay %d load %d unload %d, "
        "space %d (bought %d), level %d, destroyed %d in stock %d\n",
        tankOffers[0].bought, tankOffers[1].bought, tankOffers[2].bought, truckOffers[0].bought, truckOffers[1].bought,
        truckOffers[2].bought, truckOffers[3].bought, record.AmountSpaceTargets, spaceBought, record.Level,
        record.AmountDestroyedTargets, record.AmountTargets);
}

}  // namespace
