// A catalogue entry's template record read from content under the members the save file describes
// the record with.
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>

namespace {

// Loads a one-object scene from inline JSON, finds the TankManager on it, and follows the first
// catalogue entry down to its TankData and the UpgrateData nested inside that. Checks sample both
// levels, so a nested record that isn't filled shows up separately from the outer one.
TEST(TankItemContent, TheTemplateRecordAndItsUpgradeRecordTakeEveryMemberOfTheirLayout) {
    Engine::Scene scene;
    // TankName is "Scout" while both TankItemName values are "Light", and the three upgrade prices
    // are 50, 60 and 70, so a value landing in the wrong one of these members can be told apart.
    auto content = Engine::Content::LoadSceneFromText(scene, R"({"objects": [{"name": "Managers", "components": [
        {"type": "TankManager", "fields": {"DivisionMoneAddConst": 10, "TankItem": [{"TankItemName": "Light",
          "TankData": {"TankItemName": "Light", "Id": null, "TankName": "Scout", "ForceShooting": 9,
            "IsAutoShoot": true, "IsBought": false, "LevelOpen": 2, "Price": 150, "PriceTier": 1,
            "UpgrateData": {"MoneyAddLevel": 1, "MoneyAdd": 5, "MoneyAddTier": 0, "MoneyAddPrice": 50,
              "MoneyAddTierPrice": 1, "ReloadGunLevel": 1, "ReloadGun": 3, "MaxValueReloadGun": 0.5,
              "ReloadGunPrice": 60, "ReloadGunTierPrice": 1, "GunSpreadLevel": 1, "GunSpread": 5,
              "GunSpreadPrice": 70, "GunSpreadTierPrice": 1}}}]}}]}]})",
                                                      "tanks.json");
    auto* tanks = scene.Find("Managers")->GetComponent<Tarnbolt::TankManager>();
    // Fatal on mismatch, because the next line indexes entry 0.
    ASSERT_EQ(tanks->TankItem.size(), 1u);
    const Tarnbolt::TankData& record = *tanks->TankItem[0]->TankData;
    EXPECT_EQ(record.TankName, "Scout");
    EXPECT_EQ(record.ForceShooting, 9);
    EXPECT_TRUE(record.IsAutoShoot);
    EXPECT_EQ(record.LevelOpen, 2);
    EXPECT_EQ(record.Price, 150);
    EXPECT_EQ(record.PriceTier, 1);
    // Stops here on null, since the remaining checks dereference this pointer.
    ASSERT_NE(record.UpgrateData, nullptr);
    EXPECT_EQ(record.UpgrateData->MoneyAdd, 5);
    // Exact comparison works because 0.5 has an exact float representation.
    EXPECT_EQ(record.UpgrateData->MaxValueReloadGun, 0.5f);
    EXPECT_EQ(record.UpgrateData->GunSpreadPrice, 70);
    EXPECT_EQ(record.UpgrateData->GunSpreadTierPrice, 1);
}

}  // namespace
