#pragma once
// What the simulated network shows, as user-interface objects the window draws: a full-screen
// advertisement (title, countdown, close and skip buttons) and the banner strip. They live on a
// screen canvas below the network's object, which stays last among the scene's canvases so that
// they cover the game.

#include "platform/Advertising.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class AdNetwork;

class AdOverlay {
public:
    /// Builds the objects, hidden, under `parent`; the buttons call the network's Close and Skip.
    AdOverlay(GameObject& parent, AdNetwork& network);

    /// Shows what the network shows now.
    void Refresh(const AdNetwork& network);

    GameObject& Advertisement() const { return *advertisement_; }
    GameObject& Banner() const { return *banner_; }
    Label& Title() const { return *title_; }
    Label& Countdown() const { return *countdown_; }
    Button& CloseButton() const { return *close_; }
    Button& SkipButton() const { return *skip_; }

private:
    Ref<GameObject> advertisement_;
    Ref<GameObject> banner_;
    Ref<RectTransform> bannerRect_;
    Ref<Label> title_;
    Ref<Label> countdown_;
    Ref<Button> close_;
    Ref<Button> skip_;
};

/// Where a banner at `position` stands: anchors and pivot of its rectangle on the screen canvas.
Vector2 BannerAnchor(BannerPosition position);

}  // namespace Engine
