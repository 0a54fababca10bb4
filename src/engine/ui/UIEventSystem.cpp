/*
 * Turns touches into pointer-down, pointer-up and click calls on elements. A touch that begins is
 * hit-tested and remembered as a press under its finger id; when it ends, the press is removed and
 * EndPress decides whether it was a click. Presses live in presses_ between frames, holding Refs
 * because elements may vanish meanwhile.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/Scene.h"
#include "engine/ui/UILayout.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/ui/ScrollArea.h"

#include <algorithm>
#include <optional>

namespace Engine {
namespace {

// Climbs from the hit element, so touching a caption inside a button counts for the button. The
// canvas root itself is examined before the climb stops.
Button* ButtonOf(GameObject& element, GameObject* canvasRoot) {
    for (GameObject* o = &element; o; o = o->Parent()) {
        if (auto* button = o->GetComponent<Button>()) return button;
        if (o == canvasRoot) break;
    }
    return nullptr;
}

enum class Pointer { Down, Up };

void Deliver(Scene& scene, GameObject& element, Pointer which) {
    std::vector<Ref<Component>> receivers;
    // Collected as Refs up front, since a handler may remove components or hide the element; both
    // are checked again before each call.
    for (int i = 0; i < element.ComponentCount(); ++i) receivers.emplace_back(&element.ComponentAt(i));
    for (auto& ref : receivers) {
        Component* component = ref.Get();
        if (!component || !element.ActiveInHierarchy()) continue;
        if (which == Pointer::Down)
            scene.Guard(component, "OnPointerDown", [component] { component->OnPointerDown(); });
        else
            scene.Guard(component, "OnPointerUp", [component] { component->OnPointerUp(); });
    }
}

}  // namespace

UIEventSystem& UIEventSystem::Instance() {
    static UIEventSystem system;
    return system;
}

void UIEventSystem::Reset() { presses_.clear(); }

void UIEventSystem::Process(Scene& scene, const std::vector<Touch>& touches, const Camera* camera) {
    bool anyChange = std::any_of(touches.begin(), touches.end(), [](const Touch& t) {
        return t.Phase == TouchPhase::Began || t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Cancelled;
    });
    // Frames in which fingers only rest or move need no layout or hit test.
    if (!anyChange) return;
    // One layout for the whole step; callbacks that hide elements are caught by the checks of
    // ActiveInHierarchy below.
    std::optional<std::vector<UIPlacement>> placements;
    auto hit = [&](Vector2 point) -> GameObject* {
        if (!placements) placements = LayOutUI(scene, camera);
        GameObject* element = HitTest(*placements, point);
        return element && element->ActiveInHierarchy() ? element : nullptr;
    };

    for (const Touch& touch : touches) {
        if (touch.Phase == TouchPhase::Began) {
            GameObject* element = hit(touch.Position);
            if (!element) continue;
            // hit() has filled placements by this point, which makes the dereference valid.
            Button* button = ButtonOf(*element, FindPlacement(*placements, *element)->canvas);
            if (button) ++button->presses_;
            presses_.push_back({touch.FingerId, Ref<GameObject>(element), Ref<Button>(button), touch.Position});
            Deliver(scene, *element, Pointer::Down);
        } else if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Cancelled) {
            auto found = std::find_if(presses_.begin(), presses_.end(),
                                      [&](const Press& p) { return p.fingerId == touch.FingerId; });
            if (found == presses_.end()) continue;
            // Copied and erased before any handler runs, so callbacks cannot invalidate the
            // iterator or find the press still listed.
            Press press = *found;
            presses_.erase(found);
            // A cancelled touch still delivers pointer-up but never clicks.
            bool click = touch.Phase == TouchPhase::Ended;
            GameObject* pressed = press.element.Get();
            // Inside a scroll area, a finger that ends farther from its starting point than
            // kDragPixels was scrolling, not clicking.
            if (click && pressed && ScrollAreaAbove(*pressed) &&
                (touch.Position - press.downAt).Magnitude() > ScrollArea::kDragPixels)
                click = false;
            EndPress(scene, press, click, click ? hit(touch.Position) : nullptr);
        }
    }
}

void UIEventSystem::EndPress(Scene& scene, const Press& press, bool click, GameObject* elementNow) {
    Button* button = press.button.Get();
    // Done before the early returns, or a button whose element was hidden during the press would
    // keep its pressed tint.
    if (button && button->presses_ > 0) --button->presses_;
    GameObject* element = press.element.Get();
    if (!element || !element->ActiveInHierarchy()) return;
    Deliver(scene, *element, Pointer::Up);
    // The release must hit the very element that was pressed: going down on a button's caption and
    // up on its background is no click. Activity is tested again because the pointer-up handlers
    // may have hidden the button.
    if (!click || elementNow != element || !button || !button->Owner().ActiveInHierarchy()) return;
    scene.Guard(button, "Click", [button] { button->Click(); });
}

}  // namespace Engine
