#pragma once
// A panel that opens and closes smoothly: placed on the panel's own element (the one the game shows
// and hides), it fades the panel in over `Duration` seconds when it is shown and zooms it from
// `StartScale` to its size: everything inside the panel's element about its centre, while the element
// itself (a full-screen dimming) only fades, or else the element `Zoomed` names, with its contents.
// When the panel is hidden it is drawn a while longer, fading and shrinking back. A panel hidden in the frame
// it was shown in, or shown since the scene's load (set up before the first frame), was never seen
// open and goes at once.
//
// This is drawing only. The panel is shown, laid out and takes taps at its full size from the frame
// the game shows it, and it is gone for taps, the layout and reports from the frame the game hides
// it: only the window draws the closing panel, which nothing can press (engine/ui/UILayout.h).

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace Engine {

class PanelTransition final : public Component {
public:
    /// Seconds of the opening, and of the closing.
    float Duration = 0.2f;
    /// The zoomed element's scale when the opening starts and when the closing ends.
    float StartScale = 0.9f;
    /// The element that zooms with its contents; unset, the contents of this panel's own element.
    Ref<GameObject> Zoomed;

    void DeclareFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// How far the panel is open, eased, at game time `now`: from 0 to 1 over the opening, from 1 to
    /// 0 over the closing; 1 once opened, 0 once closed.
    float Openness(double now) const;
    /// Hidden by the game, and still being drawn as it closes.
    bool IsClosing(double now) const;

    /// Shown and still opening, or closing.
    bool IsMoving(double now) const;

    /// Whether a panel of any scene is closing at `now`: only then does the window lay out hidden
    /// panels at all.
    static bool AnyClosing(double now);
    /// Whether a panel of any scene is opening or closing at `now`: only then does the layout look
    /// for transitions on its elements.
    static bool AnyMoving(double now);

private:
    bool shown_ = false;
    bool closing_ = false;
    double changedAt_ = -1e9;  // game time of the last showing or hiding
    long shownFrame_ = 0;      // the frame of the last showing; 0 at the scene's load
};

}  // namespace Engine
