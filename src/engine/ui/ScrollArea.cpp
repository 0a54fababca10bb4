/*
 * Scrolls content under a single finger and keeps the offset within what the content allows.
 * TakeLayout supplies the sizes and the scale that Update needs to turn pixel movement into canvas
 * units.
 */
#include "platform/ui/ScrollArea.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

#include <algorithm>

namespace Engine {

ENGINE_COMPONENT(ScrollArea);

// Content 900 high in a viewport of 600 can scroll 300; content that fits, or a disabled axis,
// gives 0.
Vector2 ScrollArea::MaxScroll() const {
    return {Horizontal ? std::max(0.0f, content_.x - viewport_.x) : 0.0f,
            Vertical ? std::max(0.0f, content_.y - viewport_.y) : 0.0f};
}

void ScrollArea::SetScrollOffset(Vector2 offset) {
    const Vector2 most = MaxScroll();
    offset_ = {std::clamp(offset.x, 0.0f, most.x), std::clamp(offset.y, 0.0f, most.y)};
}

void ScrollArea::TakeLayout(const Rect& screenRect, Vector2 viewportSize, Vector2 contentSize, float pixelsPerUnit) {
    screenRect_ = screenRect;
    viewport_ = viewportSize;
    content_ = contentSize;
    // Update divides by this, so it must stay above 0.
    pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    SetScrollOffset(offset_);  // the content may have shrunk
}

void ScrollArea::Update() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        // A finger_ below 0 means none is held. The first touch to begin inside the area is
        // followed until it ends, even outside it; other fingers are ignored meanwhile.
        if (finger_ < 0 && touch.Phase == TouchPhase::Began && screenRect_.Contains(touch.Position))
            finger_ = touch.FingerId;
        if (touch.FingerId != finger_) continue;
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Cancelled) {
            finger_ = -1;
            continue;
        }
        // Finger up the screen: the content follows it up, the offset grows.
        SetScrollOffset(offset_ - touch.DeltaPosition * (1 / pixelsPerUnit_));
    }
}

void ScrollArea::DeclareFields(FieldVisitor& f) {
    f.Field("Vertical", Vertical);
    f.Field("Horizontal", Horizontal);
}

ScrollArea* ScrollAreaAbove(GameObject& element) {
    for (GameObject* o = &element; o; o = o->Parent())
        if (auto* area = o->GetComponent<ScrollArea>()) return area;
    return nullptr;
}

}  // namespace Engine
