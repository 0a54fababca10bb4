// Starting the real game: the main scene from content, run through the frame loop.
#include "scenarios/GameRun.h"

#include "economy/MoneyManager.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "persistence/DataManager.h"
#include "persistence/SaveReader.h"
#include "platform/Culture.h"
#include "platform/Files.h"
#include "platform/UI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Tarnbolt::DataManager;
using Tarnbolt::GameManager;
using Tarnbolt::MoneyManager;

// Games are started on a temporary device folder, and what they leave in the save file is decoded
// with ReadSaveFile() and compared with the live wallet, hangars and clock. Tests about a later
// start run two games in turn on one device, the first ending with a pause that saves. The
// purchase test counts the hangars in the file to tell when a save was written.
Tarnbolt::DecodedSave ReadSaveFile(const Device& device) {
    return Tarnbolt::ReadSave(Engine::Files::ReadAll(device.SaveFile().string()));
}

class StartupScenario : public ::testing::Test {
protected:
    Device device;
};

TEST_F(StartupScenario, AFirstStartHasOneAtTierOneAndSavesNothingUntilTheFirstPause) {
    GameRun game;
    game.RunFrame();
    ASSERT_NE(MoneyManager::data, nullptr);
    EXPECT_EQ(MoneyManager::data->Money, 1);
    EXPECT_EQ(MoneyManager::data->MoneyTier, 1);
    EXPECT_FALSE(MoneyManager::data->isFirstStartComplete);
    EXPECT_EQ(game.Object("Canvas/Wallet/Caption").GetComponent<Engine::Label>()->Text(),
              MoneyManager::instance->ParseMoney(1, 1));

    game.RunFor(30);
    EXPECT_TRUE(GameManager::Instance->IsLoaded());
    EXPECT_FALSE(std::filesystem::exists(device.SaveFile()));

    // The text is taken just before the pause, so the save's date must be the moment of the pause.
    const std::string pauseDate = Engine::Culture::DateTimeText(Engine::Clock::Now());
    game.scene.SendApplicationPause(true);
    ASSERT_TRUE(std::filesystem::exists(device.SaveFile()));
    auto saved = ReadSaveFile(device);
    ASSERT_TRUE(saved.Complete());
    EXPECT_TRUE(saved.payload.data->isFirstStartComplete);
    EXPECT_EQ(saved.payload.data->Date, pauseDate);
    // The clock must have moved on from the moment the game started. Otherwise a save dated with
    // the start would pass the check above as well.
    EXPECT_NE(pauseDate, Engine::Culture::DateTimeText(*Engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0)));
}

TEST_F(StartupScenario, TheNextStartIsARestartWithTheSavedWallet) {
    {
        GameRun first;
        first.RunFor(3);
        MoneyManager::instance->Add(5, 1);
        first.scene.SendApplicationPause(true);
    }
    GameRun second;
    second.RunFrame();
    EXPECT_TRUE(DataManager::data->isFirstStartComplete);
    // The first start's 1 plus the added 5, both at tier 1, give 6, which the caption shows as "6
    // K".
    EXPECT_EQ(MoneyManager::data->Money, 6);
    EXPECT_EQ(MoneyManager::data->MoneyTier, 1);
    EXPECT_EQ(second.Object("Canvas/Wallet/Caption").GetComponent<Engine::Label>()->Text(), "6 K");
}

TEST_F(StartupScenario, TheLoadingPanelGoesNoEarlierThanFourDelaysAfterTheFirstFrame) {
    GameRun game;
    // The delay is shortened before the first frame runs. Four delays of 0.5 s give the 2.0 s
    // expected below.
    GameManager::Instance->DelayLoading = 0.5f;
    auto& panel = game.Object("Canvas/LoadingPanel");
    auto& bar = *game.Object("Canvas/LoadingPanel/ProgressBack/ProgressBar").GetComponent<Engine::Image>();
    game.RunFrame();
    const double firstFrame = game.scene.Time();
    std::vector<float> fills;
    // The condition also records the bar's fill each time it is asked, up to and including the
    // time it finds the panel gone.
    ASSERT_TRUE(game.RunUntil([&] {
        fills.push_back(bar.FillAmount());
        return !panel.ActiveInHierarchy();
    }));
    // Equal neighbours count as sorted, so the bar may stand still between steps but may not fall
    // back.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills.back(), 0.6f) << "the bar shows the steps run";
    // The panel may go from 2.0 s on and has one and a half frames to do so. The 1e-9 absorbs
    // rounding in the summed frame times.
    EXPECT_GE(game.scene.Time() - firstFrame, 2.0 - 1e-9);
    EXPECT_LT(game.scene.Time() - firstFrame, 2.0 + 1.5 * Scenario::kFrame);
}

TEST_F(StartupScenario, TheEndOfAHeadlessRunSavesTheProgress) {
    GameRun game;
    // The test sends no pause here, so the save must come from the end of the run itself.
    Engine::RunHeadless(game.scene, Engine::HeadlessRun{5, Scenario::kFramesPerSecond, nullptr, nullptr});
    ASSERT_TRUE(std::filesystem::exists(device.SaveFile()));
    EXPECT_TRUE(ReadSaveFile(device).payload.data->isFirstStartComplete);
}

TEST_F(StartupScenario, AHeadlessRunTooShortToTakeTheStoredListsLeavesTheSaveAlone) {
    {
        GameRun first;
        first.RunFor(3);
        MoneyManager::instance->Add(5, 1);
        first.scene.SendApplicationPause(true);
    }
    const std::string before = EngineTest::ReadWholeFile(device.SaveFile());
    GameRun second;
    // A run of 0.1 s ends before the stored lists are taken over. A save at that point could
    // replace them with the lists of a game not yet loaded, so the file must stay the same byte
    // for byte.
    Engine::RunHeadless(second.scene, Engine::HeadlessRun{0.1, Scenario::kFramesPerSecond, nullptr, nullptr});
    EXPECT_EQ(EngineTest::ReadWholeFile(device.SaveFile()), before);
}

/// Hangars in the save file now; 0 when there is no file.
std::size_t SavedHangars(const Device& device) {
    if (!std::filesystem::exists(device.SaveFile())) return 0;
    return ReadSaveFile(device).payload.hangarData.size();
}

/// Buys the hangar for sale at the end of the row, with its price added to the wallet first.
void BuyTheHangarForSale(GameRun& game) {
    Engine::GameObject& row = game.Object("HangarSpawnPoint");
    auto& forSale = *row.Child(row.ChildCount() - 1).GetComponent<Tarnbolt::HangarContainer>();
    // The price is added in its own tier, so the wallet can pay whatever the hangar costs.
    MoneyManager::instance->Add(forSale.HangarData->Price, forSale.HangarData->PriceTier);
    forSale.BuyHangarButton->Click();
}

TEST_F(StartupScenario, APurchaseSavesAtOnceThenAtMostOnceEveryThirtySecondsAndAPauseAlwaysSaves) {
    GameRun game;
    ASSERT_TRUE(game.RunUntil([] { return GameManager::Instance->IsLoaded(); }));
    ASSERT_EQ(SavedHangars(device), 0u);

    BuyTheHangarForSale(game);
    game.RunFrame();
    // The count is one more than the hangars bought, because the next one for sale is saved too: 2
    // after the first purchase, then 3, 4 and 5.
    EXPECT_EQ(SavedHangars(device), 2u) << "the first purchase of a run saves at the next frame";
    const double firstSave = game.scene.Time();

    game.RunFor(5);
    BuyTheHangarForSale(game);
    // The run stops 0.1 s short of the 30 s limit, with the purchase made about 5 s after the
    // first save still waiting.
    ASSERT_TRUE(game.RunUntil([&] { return game.scene.Time() >= firstSave + 29.9; }, 60));
    EXPECT_EQ(SavedHangars(device), 2u) << "a purchase within 30 s of the last save waits";
    ASSERT_TRUE(game.RunUntil([&] { return SavedHangars(device) == 3u; }, 60));
    EXPECT_GE(game.scene.Time(), firstSave + Tarnbolt::GameManager::SecondsBetweenPurchaseSaves);
    // The waiting purchase must be saved within two frames of the limit, without another purchase
    // to set it off.
    EXPECT_LT(game.scene.Time(), firstSave + Tarnbolt::GameManager::SecondsBetweenPurchaseSaves + 2 * Scenario::kFrame);

    game.RunFor(40);
    EXPECT_EQ(SavedHangars(device), 3u) << "without a purchase nothing more is saved";
    BuyTheHangarForSale(game);
    game.RunFrame();
    EXPECT_EQ(SavedHangars(device), 4u) << "30 s after the last save a purchase saves at once again";

    // The last save was a moment ago, so this purchase would have to wait. No frame runs before
    // the pause, so the pause alone can have written it.
    BuyTheHangarForSale(game);
    game.scene.SendApplicationPause(true);
    EXPECT_EQ(SavedHangars(device), 5u) << "the pause saves at once";
}

}  // namespace
