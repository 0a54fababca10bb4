/*
 * Works out a payout for the time since the last save and offers it on a panel. Init comes first,
 * because it sets the shared record that OfflineMoney reads without checking; OpenPanel then has
 * OfflineMoney fill MoneyObj before UpdateUI writes it out. The captions and both ways of paying
 * start from that same MoneyObj. The money manager must exist by the time the panel opens, since
 * computing, writing and paying all go through it.
 */
#include "economy/OfflineCounter.h"

#include "economy/MoneyManager.h"
#include "economy/TimeSub.h"
#include "persistence/DataManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Culture.h"
#include "platform/Fields.h"
#include "platform/PerGame.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonMark.h"
#include "presentation/ButtonText.h"

#include <cmath>
#include <string>

namespace Tarnbolt {
namespace {

constexpr float kMinimumSecondsAway = 60;

}  // namespace

Engine::PerGame<std::shared_ptr<Data>> OfflineCounter::data;

void OfflineCounter::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("MultiplyOfflineMoneyConst", MultiplyOfflineMoneyConst);
    f.Field("RewardMoneyConst", RewardMoneyConst);
    f.Field("OfflinePanel", OfflinePanel);
    f.Field("EarnedTimeText", EarnedTimeText);
    f.Field("MoneyText", MoneyText);
    f.Field("RewardMoneyButton", RewardMoneyButton);
    f.Field("GetMoneyButton", GetMoneyButton);
    f.Field("MoneyParticleSystem", MoneyParticleSystem);
}

void OfflineCounter::Start() {
    if (RewardMoneyButton) RewardMoneyButton->OnClick().AddListener(this, &OfflineCounter::OnRewardMoneyButton);
    if (GetMoneyButton) GetMoneyButton->OnClick().AddListener(this, &OfflineCounter::GetMoney);
}

// Init made these subscriptions, and only another Init brings them back.
void OfflineCounter::OnDisable() {
    AdvertisementsRefreshed().Unsubscribe(this, &OfflineCounter::UpdateAdsUI);
    MoneyManager::NotationChanged.Unsubscribe(this, &OfflineCounter::RewriteAmounts);
}

void OfflineCounter::OnRewardMoneyButton() {
    // This button plays no click of its own.
    AskForOfflineReward(*this);
}

void OfflineCounter::Init() {
    data = DataManager::data;
    if (!data) return;  // no records yet: a return from pause before the save store was read
    // A first start returns before the subscriptions below, so neither notification reaches this
    // component through Init.
    if (!data->isFirstStartComplete) {
        if (OfflinePanel) OfflinePanel->SetActive(false);
        return;
    }
    OpenPanel();
    // Init can run again after each pause; removing the old subscription first keeps one call per
    // notification.
    AdvertisementsRefreshed().Unsubscribe(this, &OfflineCounter::UpdateAdsUI);
    AdvertisementsRefreshed().Subscribe(this, &OfflineCounter::UpdateAdsUI);
    MoneyManager::NotationChanged.Unsubscribe(this, &OfflineCounter::RewriteAmounts);
    MoneyManager::NotationChanged.Subscribe(this, &OfflineCounter::RewriteAmounts);
}

void OfflineCounter::OpenPanel() {
    // Exactly 60 seconds is enough. A clock set back gives a negative time, which also ends here.
    if (Extensoins::TimeSub::GetRemainTime() < kMinimumSecondsAway) return;
    if (OfflinePanel) OfflinePanel->SetActive(true);
    OfflineMoney();
    UpdateUI();
}

void OfflineCounter::OfflineMoney() {
    const float secondsAway = Extensoins::TimeSub::GetRemainTime();
    // With a constant of 2, an hour away and a highest money of 5 at tier 3, this is 3600 * 2 /
    // 1000 * 5 = 36 at tier 3. Long absences can push the product past 1000, so the pair goes
    // through TierIncrementaion before it is kept.
    const float money = ((secondsAway * MultiplyOfflineMoneyConst) / 1000.0f) * data->MaxMoney;
    MoneyObj = MoneyManager::instance->TierIncrementaion(money, data->MaxMoneyTier);
}

void OfflineCounter::UpdateUI() {
    const MoneyManager& money = *MoneyManager::instance;
    if (EarnedTimeText) EarnedTimeText->SetText(Extensoins::TimeSub::GetEarnedTime());
    ButtonText::SetCaption(RewardMoneyButton,
                           "+ " + money.ParseMoney(RewardMoneyConst * MoneyObj.Money, MoneyObj.Tier));
    ButtonText::SetCaption(GetMoneyButton, "+ " + money.ParseMoney(MoneyObj.Money, MoneyObj.Tier));
    if (MoneyText) MoneyText->SetText(money.ParseMoney(MoneyObj.Money, MoneyObj.Tier));
    // A whole multiplier is written without decimals, another with two: 3 gives "x3 this money",
    // 2.5 gives "x2.50 this money".
    const float whole = std::round(RewardMoneyConst);
    const std::string times = Engine::Culture::FixedPointText(RewardMoneyConst, whole == RewardMoneyConst ? 0 : 2);
    ButtonMark::SetMark(RewardMoneyButton, "x" + times + " this money");
}

void OfflineCounter::RewriteAmounts() {
    // A hidden panel can be skipped, as OpenPanel writes its texts afresh when it next opens.
    if (OfflinePanel && OfflinePanel->ActiveInHierarchy()) UpdateUI();
}

// The argument is a mantissa at MoneyObj's tier, so callers scale only the number and must leave
// MoneyObj in place until this has run.
void OfflineCounter::TakeMoney(float money) {
    if (AudioManager::Instance) AudioManager::Instance->Play("MoneyReward");
    MoneyManager::instance->Add(money, MoneyObj.Tier);
    if (MoneyParticleSystem) {
        MoneyParticleSystem->Stop();
        MoneyParticleSystem->Play();
    }
    if (OfflinePanel) OfflinePanel->SetActive(false);
}

void OfflineCounter::RewardMoney() { TakeMoney(RewardMoneyConst * MoneyObj.Money); }

void OfflineCounter::GetMoney() { TakeMoney(MoneyObj.Money); }

void OfflineCounter::UpdateAdsUI() {
    // Init subscribes this without calling it, so the button first takes up the advertisement's
    // state at the next notification.
    if (RewardMoneyButton) RewardMoneyButton->SetInteractable(AdvertisementReady());
}

ENGINE_COMPONENT(OfflineCounter);

}  // namespace Tarnbolt
