#pragma once
// The rectangle of a user-interface element inside its parent's rectangle.
//
// Units are canvas units (the 720 × 1280 design resolution), y downward. The anchors are fractions of
// the parent's rectangle ((0, 0) its top-left corner, (1, 1) its bottom-right one); the element's
// rectangle spans the anchors plus `Size`, and its pivot (a fraction of its own rectangle) stands at
// the anchors' pivot-weighted point moved by `Position`. Some placements:
//   centred, 200 × 80:          AnchorMin = AnchorMax = Pivot = (0.5, 0.5), Size = (200, 80)
//   bar along the top, 100 high: AnchorMin = (0, 0), AnchorMax = (1, 0), Pivot = (0.5, 0), Size = (0, 100)
//   full parent:                 AnchorMin = (0, 0), AnchorMax = (1, 1), Size = (0, 0)
// The object's local scale (x, y) scales the rectangle and everything in it about the pivot. An
// element without a RectTransform fills its parent.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace Engine {

class RectTransform final : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 Position{};
    Vector2 Size{100, 100};

    /// The rectangle inside `parent`, before the object's scale.
    Rect Layout(const Rect& parent) const;

    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace Engine
