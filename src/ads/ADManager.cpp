/*
 * Passes advertising requests to the service and its results back to the game. Init starts the
 * endless routines that show plain advertisements and refresh the buttons, while
 * OnAdvertisingFinish pays whatever handlers wait in ADEvent. That state is static and held per
 * game, so showing an advertisement or asking for readiness needs no component at hand. Timers,
 * banner and callbacks work only after Init. The free functions at the end forward to the same
 * statics and to the reward request.
 */
#include "ads/ADManager.h"

#include "ads/RewardedRequest.h"
#include "economy/OfflineCounter.h"
#include "persistence/DataManager.h"
#include "platform/BuildSettings.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/PerGame.h"

namespace Tarnbolt {

Engine::PerGame<Engine::Ref<ADManager>> ADManager::instance;
Engine::PerGame<Engine::Notification> ADManager::UpdateUI;
Engine::PerGame<Engine::Notification> ADManager::ADEvent;
Engine::PerGame<std::int32_t> ADManager::CountAD{0};

ADManager::ADManager() : IdAD(Engine::BuildSettings::AdvertisingGameId()) {}

// IdAD is not declared as a field because the constructor takes it from the build settings.
void ADManager::DeclareFields(Engine::FieldVisitor& f) { f.Field("ShowVideoAdTime", ShowVideoAdTime); }

void ADManager::Awake() { instance = this; }

void ADManager::Init() {
    if (Engine::Advertisement::IsSupported()) {
        // Listening comes before Initialize, so a callback during initialisation already has its
        // receiver.
        Engine::Advertisement::AddListener(*this);
        Engine::Advertisement::Initialize(IdAD, false);
        StartCoroutine(AdTimer());
        StartCoroutine(ShowBannerWhenInitialized());
    }
    StartCoroutine(UpdateUITimer());
}

bool ADManager::isReady() { return Engine::Advertisement::IsReady(rewardedVideo); }

void ADManager::ShowRewardedVideo() { Engine::Advertisement::Show(rewardedVideo); }

void ADManager::ShowVideo() { Engine::Advertisement::Show(video); }

void ADManager::FuckingAD() {
    // Successive calls leave the counter at 1, 0, 1, 0: the second call raises it to 2, shows
    // nothing and resets it.
    ++CountAD;
    if (CountAD == 1) {
        ShowVideo();
        Engine::Log::Info("TRUE AD");
    } else {
        Engine::Log::Info("FALSE AD");
        CountAD = 0;
    }
}

void ADManager::AddButtonListener(Engine::Button* button) {
    // The button itself stands as the listener's object, since ShowRewardedVideo is static.
    if (button) button->OnClick().AddListener(*button, &ADManager::ShowRewardedVideo);
}

// Readiness is not taken from this callback; UpdateUI subscribers poll isReady instead.
void ADManager::OnAdvertisingReady(const std::string&) {}

void ADManager::OnAdvertisingError(const std::string&) {}

void ADManager::OnAdvertisingStart(const std::string&) {}

void ADManager::OnAdvertisingFinish(const std::string&, Engine::ShowResult result) {
    switch (result) {
    case Engine::ShowResult::Finished:
        // Counted before the handlers run, so the count stands even when one of them throws.
        ++DataManager::statistics.AdvertisementsWatched;
        // Emptied even when a handler fails (a reward whose object is gone), so that no reward is
        // paid twice; the failure goes on to the frame's log.
        try {
            ADEvent.Raise();
        } catch (...) {
            ADEvent.Clear();
            throw;
        }
        ADEvent.Clear();
        break;
    case Engine::ShowResult::Skipped:
        break;
    case Engine::ShowResult::Failed:
        Engine::Log::Warning("The ad did not finish due to an error.");
        break;
    }
}

Engine::Routine ADManager::AdTimer() {
    for (;;) {
        // The wait comes first: with 120 seconds set, the first advertisement is asked for at 120
        // and not at the start.
        co_await Engine::WaitSeconds(ShowVideoAdTime);
        ShowVideo();
    }
}

Engine::Routine ADManager::ShowBannerWhenInitialized() {
    Engine::Advertisement::Banner::SetPosition(Engine::BannerPosition::BottomCenter);
    while (!Engine::Advertisement::IsInitialized()) co_await Engine::WaitSeconds(0.5);
    Engine::Advertisement::Banner::Show(banner);
}

Engine::Routine ADManager::UpdateUITimer() {
    for (;;) {
        UpdateUI.Raise();
        if (!Engine::Advertisement::IsInitialized()) {
            co_await Engine::WaitSeconds(1);
            Engine::Log::Info("NO ADS");
        }
        // Asked again rather than with an else: if initialisation completes during the wait above,
        // this pass waits twice and the next UpdateUI comes after two seconds. One branch is
        // always taken, so the loop never spins without waiting.
        if (Engine::Advertisement::IsInitialized()) {
            co_await Engine::WaitSeconds(1);
            Engine::Log::Info("ADS");
        }
    }
}

Engine::Notification& AdvertisementsRefreshed() { return ADManager::UpdateUI; }

bool AdvertisementReady() { return ADManager::isReady(); }

void AskForOfflineReward(OfflineCounter& counter) { AskForReward(&counter, &OfflineCounter::RewardMoney, false); }

ENGINE_COMPONENT(ADManager);

}  // namespace Tarnbolt
