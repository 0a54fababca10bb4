/*
 * Simulates an advertising service with countdowns: placements load, become ready, are shown and
 * end as finished, skipped or failed. Initialize starts the first countdown, Update advances it,
 * and its end starts the loading of the placements registered in Awake. Show uses up a ready
 * placement, and EndShowing sets it loading again. Listeners are not called from inside these
 * steps: Queue collects the callbacks and Deliver hands them out between frames.
 */
#include "engine/ads/AdNetwork.h"

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdsControl.h"
#include "engine/core/Scene.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

// May still refer to a network of an earlier scene, so it is read through Current, which checks
// the scene.
Ref<AdNetwork> current;

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ENGINE_COMPONENT(AdNetwork);

const char* ShowResultName(ShowResult result) {
    switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
    }
    return "Failed";
}

// Compares with the names ShowResultName gives, so both directions stay in step. The match is
// exact: "finished" yields nothing.
std::optional<ShowResult> ParseShowResult(std::string_view name) {
    for (ShowResult result : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished})
        if (name == ShowResultName(result)) return result;
    return std::nullopt;
}

AdNetwork::AdNetwork() = default;
AdNetwork::~AdNetwork() = default;

// A network that is gone or belongs to a scene other than the running one counts as none, which
// lets InCurrentScene create one for the new scene.
AdNetwork* AdNetwork::Current() {
    AdNetwork* network = current.Get();
    Scene* scene = Scene::Current();
    if (!network || !scene || &network->Owner().OwnerScene() != scene) return nullptr;
    return network;
}

AdNetwork& AdNetwork::InCurrentScene() {
    if (AdNetwork* network = Current()) return *network;
    Scene* scene = Scene::Current();
    if (!scene) throw MissingReference("the advertising network needs a running scene");
    return scene->CreateObject("AdNetwork", nullptr).AddComponent<AdNetwork>();
}

void AdNetwork::DeclareFields(FieldVisitor& f) {
    auto seconds = [&f](const char* name, float& value) {
        f.Field(name, value);
        // Written as a negated comparison so that NaN is refused too; value < 0 would let it
        // through.
        if (!(value >= 0)) f.Refuse(name, "must be 0 or more seconds");
    };
    f.Field("supported", supported);
    seconds("initializeSeconds", initializeSeconds);
    seconds("loadSeconds", loadSeconds);
    seconds("rewardedSeconds", rewardedSeconds);
    seconds("videoSeconds", videoSeconds);
    seconds("skippableAfterSeconds", skippableAfterSeconds);
    seconds("plainGapSeconds", plainGapSeconds);
    seconds("plainGraceSeconds", plainGraceSeconds);
    f.Field("placements", placements);
    f.Field("rewardedPlacements", rewardedPlacements);
    f.Field("noFill", noFill);
    f.Field("results", results);
    for (const std::string& result : results)
        if (!ParseShowResult(result)) f.Refuse("results", "each result is Finished, Skipped or Failed");
}

void AdNetwork::Awake() {
    // The first network of a scene stays current; a second one does not replace it.
    if (!Current()) current = this;
    // Show takes one entry from the front of script_ per accepted showing; once the script is used
    // up, showings have no preset result.
    for (const std::string& result : results)
        if (auto parsed = ParseShowResult(result)) script_.push_back(*parsed);
    // Indexing creates the entry, neither ready nor loading. Show refuses names that have no entry
    // here.
    for (const std::string& placement : placements) placements_[placement];
    overlay_ = std::make_unique<AdOverlay>(Owner(), *this);
}

bool AdNetwork::IsSupported() const { return supported && Ads::Supported(); }

void AdNetwork::AddListener(AdvertisingListener& listener) {
    auto* object = dynamic_cast<Object*>(&listener);
    // The life record lets Deliver recognise a destroyed listener without touching it. A listener
    // that is not an Object has none and must call RemoveListener before it goes away.
    listeners_.push_back({&listener, object ? object->Life() : nullptr});
}

void AdNetwork::RemoveListener(AdvertisingListener& listener) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.listener == &listener; });
}

void AdNetwork::Initialize(const std::string& gameId, bool testMode) {
    // A repeated call, during the countdown or after it, changes nothing, so the first game id and
    // test mode stay.
    if (!IsSupported() || initialized_ || initializeLeft_) return;
    gameId_ = gameId;
    testMode_ = testMode;
    initializeLeft_ = initializeSeconds;
}

bool AdNetwork::IsReady(std::string_view placementId) const {
    if (!IsSupported() || !initialized_) return false;
    auto found = placements_.find(placementId);
    return found != placements_.end() && found->second.ready && (IsRewarded(placementId) || !PlainCapped());
}

// With a grace of 30 and a gap of 60, plain placements wait until 30 seconds after initialisation,
// and then until 60 seconds after the last showing ended. Rewarded showings restart that gap as
// well, though they are not held back by it.
bool AdNetwork::PlainCapped() const {
    if (sinceInitialised_ < plainGraceSeconds) return true;
    return sinceLastShowing_ && *sinceLastShowing_ < plainGapSeconds;
}

// A refusal queues the error and then a Failed finish, so a caller that waits for the finish of
// its showing gets one here too.
void AdNetwork::RefuseShowing(const std::string& placementId, const std::string& reason) {
    Queue([reason](AdvertisingListener& l) { l.OnAdvertisingError(reason); });
    Queue([placementId](AdvertisingListener& l) { l.OnAdvertisingFinish(placementId, ShowResult::Failed); });
}

// The first condition that fails gives the reason. The refusals up to the frequency cap leave both
// the placement's readiness and the script as they were.
void AdNetwork::Show(std::string_view placementId) {
    const std::string placement(placementId);
    if (!IsSupported()) return RefuseShowing(placement, "Advertisements are not supported on this platform");
    if (!initialized_) return RefuseShowing(placement, "The advertising service is not initialised");
    if (showing_) return RefuseShowing(placement, "Another advertisement is showing");
    auto found = placements_.find(placementId);
    if (found == placements_.end()) return RefuseShowing(placement, "Unknown placement " + placement);
    if (!found->second.ready) return RefuseShowing(placement, "Placement " + placement + " is not ready");
    if (!IsRewarded(placement) && PlainCapped())
        return RefuseShowing(placement, "Placement " + placement + " is held back by the frequency cap");

    found->second.ready = false;
    std::optional<ShowResult> scripted;
    if (!script_.empty()) {
        scripted = script_.front();
        script_.pop_front();
    }
    // A scripted failure never becomes a showing, so the gap between plain advertisements does not
    // restart; the placement is used up and loads again.
    if (scripted == ShowResult::Failed) {
        StartLoading(placement);
        return RefuseShowing(placement, "The advertisement of " + placement + " could not be played");
    }
    const bool rewarded = IsRewarded(placement);
    // A scripted Finished or Skipped travels with the showing, and AdvanceShowing acts on it when
    // its time comes.
    showing_ = Showing{placement, rewarded, rewarded ? rewardedSeconds : videoSeconds, 0, false, scripted};
    closeRequested_ = skipRequested_ = false;
}

void AdNetwork::ShowBanner(std::string_view placementId) {
    if (!IsSupported() || !initialized_) {
        Queue([](AdvertisingListener& l) { l.OnAdvertisingError("The banner needs an initialised service"); });
        return;
    }
    bannerPlacement_ = std::string(placementId);
    bannerShown_ = true;
    if (overlay_) overlay_->Refresh(*this);
}

// The name is erased before it may be added, so noFill holds it at most once.
void AdNetwork::SetFill(std::string_view placementId, bool fill) {
    const std::string placement(placementId);
    std::erase(noFill, placement);
    if (!fill) {
        noFill.push_back(placement);
        auto found = placements_.find(placementId);
        // The empty entry has no countdown, so a load under way ends without a ready callback.
        if (found != placements_.end()) found->second = {};
    } else if (initialized_ && !IsReady(placementId) && !(showing_ && showing_->placement == placement)) {
        // The placement now on screen is left out above because EndShowing starts its loading
        // anyway.
        StartLoading(placement);
    }
}

float AdNetwork::SecondsLeft() const {
    if (!showing_) return 0;
    // A showing can outlast its length while it waits to be closed; the rest then stays at 0.
    return std::max(0.0f, showing_->length - showing_->elapsed);
}

bool AdNetwork::CanClose() const { return IsShowing() && showing_->elapsed >= showing_->length; }

// For a plain advertisement of 15 seconds, skippable after 5, this holds from 5 until just before
// 15; from 15 on CanClose takes over.
bool AdNetwork::CanSkip() const {
    return IsShowing() && !showing_->rewarded && !CanClose() && showing_->elapsed >= skippableAfterSeconds;
}

bool AdNetwork::IsRewarded(std::string_view placementId) const { return Contains(rewardedPlacements, placementId); }

// Starts the countdown afresh, even if one is running. Unknown placements and those listed in
// noFill are left untouched.
void AdNetwork::StartLoading(const std::string& placementId) {
    auto found = placements_.find(placementId);
    if (found == placements_.end() || Contains(noFill, placementId)) return;
    found->second.ready = false;
    found->second.loadLeft = loadSeconds;
}

void AdNetwork::Queue(std::function<void(AdvertisingListener&)> callback) {
    pending_.push_back(std::move(callback));
    // One request serves the whole batch: callbacks queued before the delivery join it.
    if (deliveryAsked_) return;
    deliveryAsked_ = true;
    // The reference is checked at delivery because the network may be destroyed before then.
    Owner().OwnerScene().CallBetweenFrames([network = Ref<AdNetwork>(this)] {
        if (AdNetwork* alive = network.Get()) alive->Deliver();
    });
}

void AdNetwork::Update() {
    const float dt = Time::DeltaTime();
    // Initialisation goes before loading, so the frame that ends it already counts for the loads:
    // with loadSeconds at 0 the placements become ready in the same Update.
    AdvanceInitialisation(dt);
    AdvanceLoading(dt);
    AdvanceShowing(dt);
    if (overlay_) overlay_->Refresh(*this);
}

void AdNetwork::AdvanceInitialisation(float dt) {
    if (initialized_) sinceInitialised_ += dt;
    if (sinceLastShowing_) *sinceLastShowing_ += dt;
    if (!initializeLeft_) return;
    *initializeLeft_ -= dt;
    if (*initializeLeft_ > 0) return;
    initializeLeft_.reset();
    initialized_ = true;
    for (auto& [name, placement] : placements_) StartLoading(name);
}

void AdNetwork::AdvanceLoading(float dt) {
    for (auto& [name, placement] : placements_) {
        if (!placement.loadLeft) continue;
        *placement.loadLeft -= dt;
        if (*placement.loadLeft > 0) continue;
        placement.loadLeft.reset();
        placement.ready = true;
        // This reports the end of loading only. For a plain placement IsReady can still be false
        // at this point, because of the frequency cap.
        Queue([placementId = name](AdvertisingListener& l) { l.OnAdvertisingReady(placementId); });
    }
}

void AdNetwork::AdvanceShowing(float dt) {
    if (!showing_) return;
    if (!showing_->started) {
        // A showing starts in the Update after the Show that asked for it.
        showing_->started = true;
        Queue([placementId = showing_->placement](AdvertisingListener& l) { l.OnAdvertisingStart(placementId); });
        return;
    }
    showing_->elapsed += dt;
    const bool closable = CanClose();
    const bool skippable = CanSkip();
    // A scripted result goes before the unattended one. With skipping after 5 seconds and a length
    // of 3, a scripted skip ends the showing at 3, the smaller of the two.
    std::optional<ShowResult> wanted = showing_->scripted;
    if (!wanted && Ads::Unattended()) wanted = ShowResult::Finished;

    if ((closeRequested_ && closable) || (wanted == ShowResult::Finished && closable)) return EndShowing(ShowResult::Finished);
    // A scripted skip leaves at the moment a plain advertisement could be skipped, rewarded or not.
    if ((skipRequested_ && skippable) ||
        (wanted == ShowResult::Skipped && showing_->elapsed >= std::min(skippableAfterSeconds, showing_->length)))
        return EndShowing(ShowResult::Skipped);
    closeRequested_ = skipRequested_ = false;  // presses on buttons that were not showing do nothing
}

void AdNetwork::EndShowing(ShowResult result) {
    // Copied first, because the reset below destroys the showing that holds the name.
    const std::string placement = showing_->placement;
    showing_.reset();
    sinceLastShowing_ = 0;
    closeRequested_ = skipRequested_ = false;
    StartLoading(placement);
    Queue([placement, result](AdvertisingListener& l) { l.OnAdvertisingFinish(placement, result); });
}

void AdNetwork::Deliver() {
    // Callbacks queued while delivering (a handler that shows the next advertisement) wait for the
    // end of the next frame.
    deliveryAsked_ = false;
    std::deque<std::function<void(AdvertisingListener&)>> batch;
    // Emptying pending_ first keeps callbacks queued by handlers out of the batch being walked.
    batch.swap(pending_);
    Scene& scene = Owner().OwnerScene();
    for (auto& callback : batch) {
        // A handler may add or remove listeners, which would invalidate a walk over listeners_
        // itself. One added during a callback is called from the next callback on.
        auto listeners = listeners_;
        for (const Listener& entry : listeners) {
            // Asked before each call, since an earlier handler may have destroyed this listener.
            if (entry.life && !entry.life->alive) continue;
            scene.Guard(this, "advertising callback", [&] { callback(*entry.listener); });
        }
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.life && !l.life->alive; });
}

}  // namespace Engine
