#pragma once
// The advertising service: full-screen advertisements (rewarded and plain) and a banner, shown by
// placement identifier.
//
// The service reports through listeners. Their four callbacks arrive on the game's thread between
// the game's own callbacks, never inside the call that caused them (a Show returns before the
// advertisement has started). Every Show ends with exactly one finish callback for its placement:
// Finished when the player watched to the end, Skipped when they left early, Failed when it could
// not be shown (the error callback then says why).

#include <string>
#include <string_view>

namespace Engine {

/// How a shown advertisement ended, in the service's order.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// Where the banner stands on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

class AdvertisingListener {
public:
    virtual ~AdvertisingListener() = default;
    /// An advertisement of the placement has loaded and can be shown.
    virtual void OnAdvertisingReady(const std::string& placementId) = 0;
    virtual void OnAdvertisingError(const std::string& message) = 0;
    /// The advertisement of the placement now covers the screen.
    virtual void OnAdvertisingStart(const std::string& placementId) = 0;
    virtual void OnAdvertisingFinish(const std::string& placementId, ShowResult result) = 0;
};

namespace Advertisement {

/// Whether the service can run on this platform. When false, nothing initialises, nothing is ever
/// ready and nothing is shown.
bool IsSupported();
/// Adds a listener (a scene component; it stops receiving callbacks once it has been removed).
void AddListener(AdvertisingListener& listener);
void RemoveListener(AdvertisingListener& listener);
/// Starts the service for the game `gameId`. Initialisation completes a moment later.
void Initialize(const std::string& gameId, bool testMode);
bool IsInitialized();
/// Whether an advertisement of the placement can be shown now.
bool IsReady(std::string_view placementId);
/// Shows the placement full-screen. When it is not ready the service reports an error and
/// finishes it as Failed.
void Show(std::string_view placementId);

namespace Banner {
void SetPosition(BannerPosition position);
/// Shows the banner of the placement; it stays until Hide.
void Show(std::string_view placementId);
void Hide();
}  // namespace Banner

}  // namespace Advertisement
}  // namespace Engine
