#pragma once
// A scroll area: an element whose children are clipped to its rectangle (drawn and tapped only
// inside it) and moved by its scroll offset, for lists that outgrow their panel. A finger that goes
// down inside the area and moves drags the list; a drag does not click the button it began on.
// The offset stays between 0 (the content's top-left corner at the area's) and MaxScroll, the part
// of the content beyond the area, as the last layout measured it (the children's far edges, or a
// layout group's content size with its padding).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace Engine {

class GameObject;

class ScrollArea final : public Component {
public:
    /// A finger that moves further than this (pixels) from where it went down is dragging.
    static constexpr float kDragPixels = 12;

    bool Vertical = true;
    bool Horizontal = false;

    /// Canvas units the content is moved up (y) and left (x) by.
    Vector2 ScrollOffset() const { return offset_; }
    /// Kept between 0 and MaxScroll on the axes that scroll; 0 on the others.
    void SetScrollOffset(Vector2 offset);
    Vector2 MaxScroll() const;
    Vector2 ContentSize() const { return content_; }

    /// Called by the layout for each placement of the area.
    void TakeLayout(const Rect& screenRect, Vector2 viewportSize, Vector2 contentSize, float pixelsPerUnit);

    void DeclareFields(FieldVisitor& f) override;
    void Update() override;
    void OnDisable() override { finger_ = -1; }

private:
    Vector2 offset_{};
    Vector2 viewport_{};
    Vector2 content_{};
    Rect screenRect_{};
    float pixelsPerUnit_ = 1;
    int finger_ = -1;  // the finger dragging, or -1
};

/// The scroll area on the element or the nearest element above it, or nullptr.
ScrollArea* ScrollAreaAbove(GameObject& element);

}  // namespace Engine
