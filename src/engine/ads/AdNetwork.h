#pragma once
// A simulated advertising network behind platform/Advertising.h: no network is reachable, so this
// component plays one in the scene.
//
// Initialisation takes `initializeSeconds`. Each full-screen placement then loads for `loadSeconds`
// and is ready; showing it uses it up and it loads again once the showing has ended. A showing
// covers the screen (AdOverlay) with a countdown of `rewardedSeconds` or `videoSeconds`, then a close
// button that finishes it. Plain (not rewarded) advertisements also offer a skip button from
// `skippableAfterSeconds` on, which ends them as skipped. The banner is a strip at its position.
//
// Like a real network it caps plain advertisements: none within `plainGapSeconds` of the end of any
// other showing, and none in the first `plainGraceSeconds` after initialisation, so a newcomer plays
// a while before the first one. A capped plain placement is not ready and a Show of it fails.
//
// Every callback is queued and delivered between frames (Scene::CallBetweenFrames), on the game's
// thread, never inside the call that caused it nor amid a frame's callbacks.
//
// Tests and headless runs script what the player would do: each showing takes the next scripted
// result (finished: closed as soon as the close button shows; skipped: left as soon as a plain
// advertisement could be skipped; failed: not shown at all), and a placement without fill never
// becomes ready. Unscripted showings wait for the player, or finish by themselves in unattended
// runs (AdsControl.h).

#include "platform/Advertising.h"
#include "platform/Component.h"
#include "platform/Object.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AdOverlay;

class AdNetwork final : public Component {
public:
    AdNetwork();
    ~AdNetwork() override;

    // Editor-set values.
    bool supported = true;
    float initializeSeconds = 1;
    float loadSeconds = 2;
    float rewardedSeconds = 15;
    float videoSeconds = 15;
    float skippableAfterSeconds = 5;
    float plainGapSeconds = 60;
    float plainGraceSeconds = 300;
    /// The full-screen placements of the game; the others are refused.
    std::vector<std::string> placements{"rewardedVideo", "video"};
    /// Placements that cannot be skipped.
    std::vector<std::string> rewardedPlacements{"rewardedVideo"};
    /// Placements that never load.
    std::vector<std::string> noFill;
    /// Results of the next showings, in order: "Finished", "Skipped" or "Failed".
    std::vector<std::string> results;

    /// The network of the current scene; nullptr when it has none.
    static AdNetwork* Current();
    /// The network of the current scene, made with the default settings (an object "AdNetwork" at
    /// the top of the scene) when it has none. Requires a current scene.
    static AdNetwork& InCurrentScene();

    // The service's operations (platform/Advertising.h).
    bool IsSupported() const;
    void AddListener(AdvertisingListener& listener);
    void RemoveListener(AdvertisingListener& listener);
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized_; }
    bool IsReady(std::string_view placementId) const;
    void Show(std::string_view placementId);
    void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
    void ShowBanner(std::string_view placementId);
    void HideBanner() { bannerShown_ = false; }

    // Scripting.
    /// The result of the showing after those already scripted.
    void ScriptResult(ShowResult result) { script_.push_back(result); }
    int ScriptedResultsLeft() const { return static_cast<int>(script_.size()); }
    /// Without fill a placement never becomes ready; with fill again it loads at once.
    void SetFill(std::string_view placementId, bool fill);

    // The player's actions on a showing advertisement; each takes effect in the next Update.
    /// While the close button shows: the advertisement finishes.
    void Close() { closeRequested_ = true; }
    /// While the skip button shows: the advertisement ends as skipped.
    void Skip() { skipRequested_ = true; }

    // What is shown.
    bool IsShowing() const { return showing_.has_value() && showing_->started; }
    /// The placement showing, or about to show; empty when none.
    std::string ShowingPlacement() const { return showing_ ? showing_->placement : std::string(); }
    bool ShowingRewarded() const { return showing_ && showing_->rewarded; }
    /// Seconds of the countdown left, 0 once the close button shows.
    float SecondsLeft() const;
    bool CanClose() const;
    bool CanSkip() const;
    bool BannerShown() const { return bannerShown_; }
    BannerPosition GetBannerPosition() const { return bannerPosition_; }
    const std::string& BannerPlacement() const { return bannerPlacement_; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

    void DeclareFields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

private:
    struct Placement {
        bool ready = false;
        std::optional<float> loadLeft;  // loading while set
    };
    struct Showing {
        std::string placement;
        bool rewarded = false;
        float length = 0;
        float elapsed = 0;
        bool started = false;
        std::optional<ShowResult> scripted;
    };
    struct Listener {
        AdvertisingListener* listener;
        std::shared_ptr<Liveness> life;  // set when the listener is a scene object
    };

    void Queue(std::function<void(AdvertisingListener&)> callback);
    /// Reports the error and finishes the placement as failed.
    void RefuseShowing(const std::string& placementId, const std::string& reason);
    void StartLoading(const std::string& placementId);
    bool IsRewarded(std::string_view placementId) const;
    /// Whether the frequency cap holds plain advertisements back now.
    bool PlainCapped() const;
    void AdvanceInitialisation(float dt);
    void AdvanceLoading(float dt);
    void AdvanceShowing(float dt);
    void EndShowing(ShowResult result);
    void Deliver();

    std::vector<Listener> listeners_;
    std::deque<std::function<void(AdvertisingListener&)>> pending_;
    std::map<std::string, Placement, std::less<>> placements_;
    std::deque<ShowResult> script_;
    std::optional<Showing> showing_;
    std::optional<float> initializeLeft_;
    float sinceInitialised_ = 0;
    std::optional<float> sinceLastShowing_;  // seconds since a showing ended; none yet when empty
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    bool closeRequested_ = false;
    bool skipRequested_ = false;
    bool deliveryAsked_ = false;  // a delivery of pending_ is asked for between frames
    bool bannerShown_ = false;
    std::string bannerPlacement_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    std::unique_ptr<AdOverlay> overlay_;
};

/// The content name of a result ("Finished"), and back.
const char* ShowResultName(ShowResult result);
std::optional<ShowResult> ParseShowResult(std::string_view name);

}  // namespace Engine
