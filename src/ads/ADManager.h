#pragma once
// The game's only contact with the advertising service. It initialises the service, tells whether
// a rewarded advertisement is ready, shows rewarded and plain advertisements, keeps the banner at
// the bottom of the screen and shows a plain advertisement every ShowVideoAdTime seconds.
//
// Rewarded features subscribe their reward handler to ADEvent, then call ShowRewardedVideo(). The
// next advertisement of any placement watched to the end raises ADEvent once and empties it; a
// skipped or failed one leaves the handlers waiting. Buttons that need a ready advertisement
// refresh on UpdateUI, raised about once a second.

#include "platform/Advertising.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/Object.h"
#include "platform/PerGame.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <string>

namespace Tarnbolt {

class ADManager : public Engine::Component, public Engine::AdvertisingListener {
public:
    ADManager();

    /// Set at creation; nothing reads it.
    static Engine::PerGame<Engine::Ref<ADManager>> instance;
    /// Raised by UpdateUITimer about once a second.
    static Engine::PerGame<Engine::Notification> UpdateUI;
    /// Seconds between two plain advertisements of AdTimer. Editor-set.
    float ShowVideoAdTime = 0;
    static constexpr const char* rewardedVideo = "rewardedVideo";
    static constexpr const char* video = "video";
    static constexpr const char* banner = "banner";
    /// The game's identifier with the advertising service, a setting of the build.
    std::string IdAD;
    /// The reward handlers waiting for the next finished advertisement.
    static Engine::PerGame<Engine::Notification> ADEvent;
    /// Calls of FuckingAD modulo two.
    static Engine::PerGame<std::int32_t> CountAD;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Awake() override;

    /// Where supported: listens to the service, initialises it and starts AdTimer and
    /// ShowBannerWhenInitialized. Always starts UpdateUITimer, whose first UpdateUI is raised here.
    void Init();

    /// Whether the service has a rewarded advertisement ready.
    static bool isReady();
    /// Shows a rewarded advertisement, ready or not.
    static void ShowRewardedVideo();
    /// Shows a plain advertisement, ready or not.
    static void ShowVideo();
    /// A plain advertisement on the first, third, fifth ... call.
    static void FuckingAD();
    /// Makes the button show a rewarded advertisement when clicked; nothing without a button.
    static void AddButtonListener(Engine::Button* button);

    // The service's callbacks.
    void OnAdvertisingReady(const std::string& placementId) override;
    void OnAdvertisingError(const std::string& message) override;
    void OnAdvertisingStart(const std::string& placementId) override;
    /// Finished: counts an advertisement watched in the statistics, raises ADEvent once and empties
    /// it. Failed: a warning. Skipped: nothing. The placement does not matter.
    void OnAdvertisingFinish(const std::string& placementId, Engine::ShowResult result) override;

private:
    Engine::Routine AdTimer();
    Engine::Routine ShowBannerWhenInitialized();
    Engine::Routine UpdateUITimer();
};

}  // namespace Tarnbolt
