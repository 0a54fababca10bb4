#pragma once
// What stands where the tank preview opens gives way to it while it is open: the screen's buttons
// along the bottom (the preview stands in the world under its hangar and, on a phone's safe area or
// panned and zoomed, lies under them) and the buttons' advertisement lines. A GiveWay component
// hides its scene object while the preview is open and shows it again when it closes; it listens
// from its creation to its removal, hidden or not. The marks (ButtonMark) follow the same flag
// with their own texts.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Notification.h"
#include "platform/Object.h"
#include "platform/PerGame.h"

namespace Tarnbolt {

class GiveWay : public Engine::Component {
public:
    /// Everything that gives way hidden while `opened` (the open preview's object) stands, or shown
    /// again (nullptr); Changed is raised on a change.
    static void For(Engine::GameObject* opened);
    /// Whether something opened stands: one removed (a game's scene torn down) no longer counts.
    static bool Giving();
    static Engine::PerGame<Engine::Notification> Changed;

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::PerGame<Engine::Ref<Engine::GameObject>> opened_;
    /// Hidden by giving way, to be shown again: what the game itself hid stays hidden.
    bool hidden_ = false;
    void Apply();
};

}  // namespace Tarnbolt
