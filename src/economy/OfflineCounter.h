#pragma once
// Offline earnings: on every start and every return from pause, the time since the last save is
// paid out, based on the highest money reached, if it is a minute or more. The offline panel shows
// the time away and the amount, with two ways to take it: as it is, or multiplied by
// RewardMoneyConst after a rewarded advertisement watched to the end.
//
// Per second away the amount is MultiplyOfflineMoneyConst thousandths of the highest money, at its
// tier, without a cap. Taking the money neither clears the amount nor stamps the date: the next
// save does that. An amount not taken is replaced when the panel is computed again.

#include "economy/TieredMoney.h"
#include "persistence/Data.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Notification.h"
#include "platform/Object.h"
#include "platform/Particles.h"
#include "platform/PerGame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <memory>

namespace Tarnbolt {

class OfflineCounter : public Engine::Component {
public:
    /// The record with the save date and the highest money; set by Init.
    static Engine::PerGame<std::shared_ptr<Data>> data;
    /// Thousandths of the highest money paid per second away. Editor-set.
    float MultiplyOfflineMoneyConst = 0;
    /// Multiplier of the amount after a watched advertisement. Editor-set.
    float RewardMoneyConst = 0;
    Engine::Ref<Engine::GameObject> OfflinePanel;
    Engine::Ref<Engine::Label> EarnedTimeText;
    Engine::Ref<Engine::Label> MoneyText;
    /// Both buttons carry a ButtonText for their captions.
    Engine::Ref<Engine::Button> RewardMoneyButton;
    Engine::Ref<Engine::Button> GetMoneyButton;
    /// Played from its start when the money is taken.
    Engine::Ref<Engine::ParticleSystem> MoneyParticleSystem;
    /// The offline amount last computed.
    TieredMoney MoneyObj;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Binds the buttons: the reward button subscribes RewardMoney to the advertising adapter's
    /// ADEvent, then asks for a rewarded advertisement; the other takes the plain amount.
    void Start() override;
    /// Stops following the adapter's readiness and the notation.
    void OnDisable() override;

    /// Takes the save store's Data record; at a first start hides the panel, otherwise opens it if
    /// the player was away a minute or more and follows the adapter's readiness and the money
    /// notation (subscribed once, however often this runs).
    void Init();
    /// Opens the panel with a fresh amount after a minute away or more; otherwise changes nothing.
    void OpenPanel();
    /// Computes the amount for the time away into MoneyObj.
    void OfflineMoney();
    /// Writes the time away and the amounts onto the panel.
    void UpdateUI();
    /// Pays the multiplied amount and closes the panel.
    void RewardMoney();
    /// Pays the amount and closes the panel.
    void GetMoney();
    /// The reward button is usable exactly when a rewarded advertisement is ready.
    void UpdateAdsUI();

private:
    void OnRewardMoneyButton();
    /// Writes the shown panel's amounts again in the new notation.
    void RewriteAmounts();
    void TakeMoney(float money);
};

// The offline panel reaches the advertising adapter, which stands above the money, through these;
// they are defined with it (ads/ADManager.cpp).
/// ADManager::UpdateUI: raised about once a second, as an advertisement's readiness may change.
Engine::Notification& AdvertisementsRefreshed();
/// ADManager::isReady.
bool AdvertisementReady();
/// The rewarded advertisement asked for, without a click, with RewardMoney as its reward.
void AskForOfflineReward(OfflineCounter& counter);

}  // namespace Tarnbolt
