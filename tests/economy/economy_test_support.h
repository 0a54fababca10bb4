#pragma once
// A scene with a money manager whose wallet is a fresh Data record, in the en_US culture.

#include "engine/services_test_support.h"
#include "economy/MoneyManager.h"
#include "engine/clock/CultureControl.h"
#include "engine/core/LogSinks.h"
#include "engine/core/Scene.h"
#include "persistence/Data.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace EconomyTest {

class MoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Engine::Culture::SetCurrent("en_US"));
        Tarnbolt::MoneyManager::UpdateUI.Clear();
        manager = &Engine::CreateObject("MoneyManager").AddComponent<Tarnbolt::MoneyManager>();
        Tarnbolt::MoneyManager::data = wallet;
    }
    void TearDown() override {
        Tarnbolt::MoneyManager::data.reset();
        Tarnbolt::MoneyManager::UpdateUI.Clear();
        Engine::Culture::UseEnvironment();
    }

    void SetWallet(float money, int tier) {
        wallet->Money = money;
        wallet->MoneyTier = tier;
    }
    void SetHighest(float money, int tier) {
        wallet->MaxMoney = money;
        wallet->MaxMoneyTier = tier;
    }

    Engine::Scene scene;
    std::shared_ptr<Tarnbolt::Data> wallet = std::make_shared<Tarnbolt::Data>();
    Tarnbolt::MoneyManager* manager = nullptr;
};

/// Counts how often UpdateUI is raised while it is subscribed.
struct RaiseCounter : Engine::Component {
    int raises = 0;
    void Count() { ++raises; }
};

using EngineTest::WarningCapture;

}  // namespace EconomyTest
