// The platform's advertising service, answered by the simulated network of the current scene.
// Queries find no network as "no": the network joins the scene when the game first talks to it.
#include "platform/Advertising.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsControl.h"
#include "engine/core/Scene.h"

namespace Engine::Advertisement {
namespace {

/// The network to act on; nullptr outside a running scene.
AdNetwork* Network() { return Scene::Current() ? &AdNetwork::InCurrentScene() : nullptr; }

}  // namespace

bool IsSupported() {
    if (AdNetwork* network = AdNetwork::Current()) return network->IsSupported();
    return Ads::Supported();
}

void AddListener(AdvertisingListener& listener) {
    if (AdNetwork* network = Network()) network->AddListener(listener);
}

void RemoveListener(AdvertisingListener& listener) {
    if (AdNetwork* network = AdNetwork::Current()) network->RemoveListener(listener);
}

void Initialize(const std::string& gameId, bool testMode) {
    if (AdNetwork* network = Network()) network->Initialize(gameId, testMode);
}

bool IsInitialized() {
    AdNetwork* network = AdNetwork::Current();
    return network && network->IsInitialized();
}

bool IsReady(std::string_view placementId) {
    AdNetwork* network = AdNetwork::Current();
    return network && network->IsReady(placementId);
}

void Show(std::string_view placementId) {
    if (AdNetwork* network = Network()) network->Show(placementId);
}

namespace Banner {

void SetPosition(BannerPosition position) {
    if (AdNetwork* network = Network()) network->SetBannerPosition(position);
}

void Show(std::string_view placementId) {
    if (AdNetwork* network = Network()) network->ShowBanner(placementId);
}

void Hide() {
    if (AdNetwork* network = AdNetwork::Current()) network->HideBanner();
}

}  // namespace Banner
}  // namespace Engine::Advertisement
