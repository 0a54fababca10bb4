#pragma once
// A player at the window for window tests: clicks with the mouse, each once its condition holds, on
// an element as the user interface lays it out; and the SDL allocations that outlive a window run.

#include "e2e/window_test_support.h"
#include "engine/core/Scene.h"
#include "engine/ui/UILayout.h"
#include "platform/Camera.h"

#include <functional>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace WindowPlay {

/// SDL's video drivers keep a few small allocations to the end of the process; the game's own
/// objects are leak-checked by the headless scenarios.
class SdlLeaksIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    SdlLeaksIgnored() { __lsan_disable(); }
    ~SdlLeaksIgnored() { __lsan_enable(); }
#endif
};

/// Clicks, each once its condition holds: the mouse goes down on the element's centre in one turn
/// of the window loop and comes up in the next.
class Player {
public:
    struct Move {
        std::function<bool()> ready;
        std::function<Engine::GameObject&()> element;
    };

    Player(Engine::Scene& scene, std::vector<Move> moves) : scene_(scene), moves_(std::move(moves)) {}

    void Turn() {
        if (next_ == moves_.size()) {
            if (++waited_ == 60) WindowTest::PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
            return;
        }
        if (pressed_) {
            WindowTest::PushMouseButton(false, at_[0], at_[1]);
            pressed_ = false;
            ++next_;
            return;
        }
        if (!moves_[next_].ready()) return;
        const auto placements = Engine::LayOutUI(scene_, Engine::Camera::Main());
        const Engine::UIPlacement* placed = Engine::FindPlacement(placements, moves_[next_].element());
        if (!placed) return;
        const Engine::Vector2 centre = placed->screenRect.Center();
        at_[0] = static_cast<int>(centre.x);
        at_[1] = static_cast<int>(centre.y);
        WindowTest::PushMouseButton(true, at_[0], at_[1]);
        pressed_ = true;
    }

    std::size_t done() const { return next_; }

private:
    Engine::Scene& scene_;
    std::vector<Move> moves_;
    std::size_t next_ = 0;
    bool pressed_ = false;
    int at_[2] = {0, 0};
    int waited_ = 0;
};

}  // namespace WindowPlay
