// The row's rules in the main scene: the price and build time each new hangar gets from the highest
// money and its place in the row, and the level decorations a restored hangar shows.
#include "scenarios/GameRun.h"

#include "economy/MoneyManager.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "hangars/HangarManager.h"

#include <gtest/gtest.h>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Tarnbolt::HangarContainer;

Engine::GameObject& Row(GameRun& game) { return game.Object("HangarSpawnPoint"); }
HangarContainer& Hangar(GameRun& game, int k) { return *Row(game).Child(k).GetComponent<HangarContainer>(); }
void Loaded(GameRun& game) {
    ASSERT_TRUE(game.RunUntil([] { return Tarnbolt::GameManager::Instance->IsLoaded(); }));
}

struct PriceCase {
    const char* name;
    float maxMoney;
    int maxMoneyTier;
    int place;  // k, the new hangar's place in the row
    float price;
    int priceTier;
};

class NewHangarPrice : public ::testing::TestWithParam<PriceCase> {
protected:
    Device device;
};

TEST_P(NewHangarPrice, FollowsTheHighestMoneyWhenTheHangarBeforeIsBought) {
    const PriceCase& c = GetParam();
    GameRun game;
    Loaded(game);
    auto& wallet = *Tarnbolt::MoneyManager::data;
    wallet.Money = 1;
    wallet.MoneyTier = 50;  // covers every price here
    wallet.MaxMoney = c.maxMoney;
    wallet.MaxMoneyTier = c.maxMoneyTier;
    for (int k = 0; k < c.place; ++k) Hangar(game, k).BuyHangar();
    ASSERT_EQ(Row(game).ChildCount(), c.place + 1);
    const auto& record = *Hangar(game, c.place).HangarData;
    EXPECT_FLOAT_EQ(record.Price, c.price);
    EXPECT_EQ(record.PriceTier, c.priceTier);
    // The content's BuildTimer for each hangar before it.
    const float buildTimer = game.Object("HangarManager").GetComponent<Tarnbolt::HangarManager>()->BuildTimer;
    ASSERT_GT(buildTimer, 0);
    EXPECT_FLOAT_EQ(record.BuildTime, 5 + buildTimer * static_cast<float>(c.place));
    EXPECT_EQ(record.RemainingBuildTime, record.BuildTime);
    EXPECT_FALSE(record.IsBought);
    EXPECT_EQ(record.AmountSpaceTargets, 1);
    EXPECT_EQ(Hangar(game, c.place).Owner().Position().x, 13.0f * static_cast<float>(c.place));
}

// NextPriceConst is 5: the hangar at place k costs the highest money × k, at the highest money's tier.
INSTANTIATE_TEST_SUITE_P(Row, NewHangarPrice,
                         ::testing::Values(PriceCase{"FirstOfAGame", 1, 1, 0, 100, 0},
                                           PriceCase{"SecondAtOneK", 1, 1, 1, 1, 1},
                                           PriceCase{"SecondAtHighTier", 2, 3, 1, 2, 3},
                                           PriceCase{"SecondAt600K", 600, 1, 1, 600, 1},
                                           PriceCase{"UnnormalisedHighestMoney", 2400, 1, 1, 2.4f, 2},
                                           PriceCase{"ThirdTwiceTheHighest", 600, 1, 2, 1.2f, 2},
                                           PriceCase{"FifthFourTimes", 300, 0, 4, 1.2f, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

struct DecorationCase {
    int level;
    int shown;
};

class LevelDecorations : public ::testing::TestWithParam<DecorationCase> {
protected:
    Device device;
};

TEST_P(LevelDecorations, ARestoredHangarShowsOneFlagPerLevelAsFarAsThereAreFlags) {
    const DecorationCase& c = GetParam();
    {
        GameRun game;
        Loaded(game);
        Hangar(game, 0).HangarData->Level = c.level;
        game.scene.SendApplicationPause(true);
    }
    GameRun game;
    Loaded(game);
    HangarContainer& hangar = Hangar(game, 0);
    ASSERT_EQ(hangar.Decorations.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hangar.Decorations[static_cast<std::size_t>(i)]->ActiveSelf(), i < c.shown) << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDecorations,
                         ::testing::Values(DecorationCase{0, 0}, DecorationCase{3, 3}, DecorationCase{7, 5}));

}  // namespace
