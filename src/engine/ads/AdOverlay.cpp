/*
 * Builds the banner strip and the full-screen advertisement once, as one tree of objects, and from
 * then on changes just their visibility, texts and banner anchoring. Refresh pulls what to show
 * from the network, so the overlay keeps no copy of that state. Clicks go the other way: a button
 * sets a request on the network, and its result comes back through a later Refresh.
 */
#include "engine/ads/AdOverlay.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Modal.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {

constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 1};
constexpr Color kPoster{0.93f, 0.55f, 0.16f, 1};
constexpr Color kButton{0.96f, 0.96f, 0.96f, 1};
constexpr Color kDarkText{0.1f, 0.1f, 0.12f, 1};
constexpr Color kBanner{0.98f, 0.8f, 0.25f, 1};
constexpr int kAdSortingOrder = 100;

// Uses one point for both anchors and the pivot, which pins that point of the object to the same
// point of its parent. The close button, with anchor {1, 0} and position {-30, 40}, has its top
// right corner 30 left of and 40 below the parent's.
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.Position = position;
    rect.Size = size;
    return rect;
}

Image& Fill(GameObject& object, const char* shape, Color color) {
    auto& image = object.AddComponent<Image>();
    image.SetPicture({shape, color});
    return image;
}

Label& Text(Scene& scene, GameObject& parent, const char* name, std::string text, float size, Color color) {
    auto& object = scene.CreateObject(name, &parent);
    auto& label = object.AddComponent<Label>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    return label;
}

Button& MakeButton(Scene& scene, GameObject& parent, const char* name, const char* caption, Vector2 anchor,
                   Vector2 position) {
    auto& object = scene.CreateObject(name, &parent);
    Place(object, anchor, position, {200, 90});
    Fill(object, "RoundedBox", kButton);
    auto& button = object.AddComponent<Button>();
    Text(scene, object, "Text", caption, 36, kDarkText);
    return button;
}

// Rounds up, so 4.2 reads "5" and a countdown does not read "0" while a fraction of a second is
// left.
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(std::ceil(seconds))); }

}  // namespace

// The vertical coordinate grows downwards: 0 is the top edge and 1 the bottom.
Vector2 BannerAnchor(BannerPosition position) {
    switch (position) {
    case BannerPosition::TopLeft: return {0, 0};
    case BannerPosition::TopCenter: return {0.5f, 0};
    case BannerPosition::TopRight: return {1, 0};
    case BannerPosition::Center: return {0.5f, 0.5f};
    case BannerPosition::BottomLeft: return {0, 1};
    case BannerPosition::BottomCenter: return {0.5f, 1};
    case BannerPosition::BottomRight: return {1, 1};
    }
    // Reached for a value outside the enumerators, which is treated as bottom centre.
    return {0.5f, 1};
}

AdOverlay::AdOverlay(GameObject& parent, AdNetwork& network) {
    Scene& scene = parent.OwnerScene();
    auto& canvas = scene.CreateObject("AdCanvas", &parent);
    // Over every canvas of the game, its panels included: an advertisement asked for from a panel
    // covers that panel.
    canvas.AddComponent<Canvas>().SortingOrder = kAdSortingOrder;

    // The banner first, so that a full-screen advertisement covers it.
    auto& banner = scene.CreateObject("Banner", &canvas);
    // A starting place: Refresh overwrites the anchors and pivot, while the zero position stays
    // and keeps the strip flush with its edge.
    bannerRect_ = &Place(banner, BannerAnchor(BannerPosition::BottomCenter), {}, {640, 100});
    Fill(banner, "Rectangle", kBanner);
    Text(scene, banner, "Text", "Advertisement", 30, kDarkText);
    banner.SetActive(false);
    banner_ = &banner;

    auto& advertisement = scene.CreateObject("Advertisement", &canvas);
    auto& full = advertisement.AddComponent<RectTransform>();
    // Anchors in opposite corners stretch the rectangle over the whole canvas, and the zero size
    // adds nothing to that.
    full.AnchorMin = {0, 0};
    full.AnchorMax = {1, 1};
    full.Size = {0, 0};
    Fill(advertisement, "Rectangle", kBackdrop);
    advertisement.AddComponent<Modal>();  // takes every touch, the game's drags and wheel included

    auto& poster = scene.CreateObject("Poster", &advertisement);
    Place(poster, {0.5f, 0.5f}, {0, -40}, {520, 520});
    Fill(poster, "RoundedBox", kPoster).SetRaycastTarget(false);
    Text(scene, poster, "Text", "Sample advertisement", 40, kDarkText);

    auto& title = Text(scene, advertisement, "Title", "", 48, kButton);
    Place(title.Owner(), {0.5f, 0.18f}, {}, {680, 80});
    title_ = &title;
    auto& countdown = Text(scene, advertisement, "Countdown", "", 40, kButton);
    Place(countdown.Owner(), {0.5f, 0.78f}, {}, {680, 70});
    countdown_ = &countdown;

    auto& close = MakeButton(scene, advertisement, "CloseButton", "Close", {1, 0}, {-30, 40});
    // The callback holds the network by reference, so the network has to be alive whenever a click
    // arrives.
    close.OnClick().AddListener(network, [&network] { network.Close(); });
    close_ = &close;
    auto& skip = MakeButton(scene, advertisement, "SkipButton", "Skip", {1, 1}, {-30, -60});
    skip.OnClick().AddListener(network, [&network] { network.Skip(); });
    skip_ = &skip;

    // Hides the whole tree through its root. The buttons' own flags stay on until the first
    // Refresh of a showing, which sets them in the same call that activates the root.
    advertisement.SetActive(false);
    advertisement_ = &advertisement;
}

// Compares each object's own flag first, so SetActive is called just on a change. The banner's
// anchors are written even while it is hidden, so it appears in the right place.
void AdOverlay::Refresh(const AdNetwork& network) {
    if (banner_->ActiveSelf() != network.BannerShown()) banner_->SetActive(network.BannerShown());
    const Vector2 anchor = BannerAnchor(network.GetBannerPosition());
    bannerRect_->AnchorMin = bannerRect_->AnchorMax = bannerRect_->Pivot = anchor;

    const bool showing = network.IsShowing();
    if (advertisement_->ActiveSelf() != showing) advertisement_->SetActive(showing);
    // Texts and buttons of the last showing stay as they were under the hidden root; the next
    // showing overwrites them below.
    if (!showing) return;
    const bool rewarded = network.ShowingRewarded();
    title_->SetText(rewarded ? "Rewarded advertisement" : "Advertisement");
    if (network.CanClose())
        countdown_->SetText(rewarded ? "Reward earned" : "Thanks for watching");
    else
        countdown_->SetText((rewarded ? "Reward in " : "Ends in ") + WholeSeconds(network.SecondsLeft()) + " s");
    if (close_->Owner().ActiveSelf() != network.CanClose()) close_->Owner().SetActive(network.CanClose());
    if (skip_->Owner().ActiveSelf() != network.CanSkip()) skip_->Owner().SetActive(network.CanSkip());
}

}  // namespace Engine
