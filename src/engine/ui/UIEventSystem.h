#pragma once
// Delivers this frame's touches to the user interface (frame step 1):
//   a finger goes down    OnPointerDown to every component of the topmost element hit (an element
//                         whose graphic catches taps); it becomes the finger's pressed element and
//                         its button (on it or the nearest element above it) shows pressed
//   the finger comes up   OnPointerUp to the components of the pressed element, and a click of its
//                         button when the finger comes up over that same element (and, inside a
//                         scroll area, near where it went down: a drag of the list is no click)
//   the finger is taken   OnPointerUp, no click
// Hidden elements receive nothing and do not catch taps. Each callback is guarded: one that fails is
// logged and the others still run.

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"

#include <vector>

namespace Engine {

class Camera;
class Scene;

class UIEventSystem {
public:
    static UIEventSystem& Instance();

    void Process(Scene& scene, const std::vector<Touch>& touches, const Camera* camera);
    void Reset();

private:
    struct Press {
        int fingerId = 0;
        Ref<GameObject> element;
        Ref<Button> button;
        Vector2 downAt;  // pixels
    };
    void EndPress(Scene& scene, const Press& press, bool click, GameObject* elementNow);

    std::vector<Press> presses_;
};

}  // namespace Engine
