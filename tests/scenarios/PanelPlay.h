#pragma once
// A player of the main scene for the upgrade panels: a fresh game brought to a built hangar with a
// bought tank, taps through the screen, the wallet, and advertisements watched to the end.

#include "scenarios/GameRun.h"

#include "ads/ADManager.h"
#include "economy/MoneyManager.h"
#include "engine/ads/AdNetwork.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "tanks/PreviewTank.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Scenario {

class PanelPlay {
public:
    explicit PanelPlay(GameRun& game) : game_(game) {}

    Tarnbolt::HangarContainer& Hangar(int k) {
        return *game_.Object("HangarSpawnPoint").Child(k).GetComponent<Tarnbolt::HangarContainer>();
    }
    void Loaded() {
        ASSERT_TRUE(game_.RunUntil([] { return Tarnbolt::GameManager::Instance->IsLoaded(); }));
    }
    /// A player's tap on the element at `path`, and the frames until it has been handled.
    void Tap(const std::string& path) {
        char line[200];
        std::snprintf(line, sizeof line, "%.3f tap %s\n", game_.scene.Time() + 0.05, path.c_str());
        game_.Play(line);
        game_.RunFor(0.25);
    }
    /// Money at tier added to the wallet, as hits pay it.
    static void Earn(float money, int tier) { Tarnbolt::MoneyManager::instance->Add(money, tier); }
    static Tarnbolt::Data& Wallet() { return *Tarnbolt::MoneyManager::data; }

    /// The hangar k (in the row, for sale) bought and built, with the tank `step` entries into the
    /// catalogue bought. Its buttons are clicked: every hangar copy has the same object names.
    void BuildWithTank(int k, int step = 0) {
        Tarnbolt::HangarContainer& hangar = Hangar(k);
        hangar.BuyHangarButton->Click();
        ASSERT_TRUE(game_.RunUntil([&] { return hangar.HangarData->IsBuilt; }, game_.scene.Time() + 120));
        hangar.PreviewTankButton->Click();
        if (step != 0) hangar.previewTank->ChangeTank(step);
        hangar.previewTank->BuyTankButton->Click();
        game_.RunFrame();
        ASSERT_TRUE(hangar.TankControl) << "the tank was bought";
    }

    Engine::AdNetwork& Network() { return *game_.Object("AdNetwork").GetComponent<Engine::AdNetwork>(); }
    /// Waits for a ready rewarded advertisement and for the buttons' next readiness refresh.
    void WaitForAd() {
        ASSERT_TRUE(game_.RunUntil([] { return Tarnbolt::ADManager::isReady(); }, game_.scene.Time() + 20));
        game_.RunFor(1.05);
    }
    /// The next advertisement shown will end with `result`.
    void NextAdEnds(Engine::ShowResult result) { Network().ScriptResult(result); }
    /// Runs until the advertisement on the screen has ended and its reward, if any, is paid.
    void WaitForAdEnd() {
        ASSERT_TRUE(game_.RunUntil([&] { return !Network().IsShowing(); }, game_.scene.Time() + 30));
        game_.RunFrame();
    }

private:
    GameRun& game_;
};

}  // namespace Scenario
