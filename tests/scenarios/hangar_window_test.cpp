// The main scene in the real window loop, played with the mouse: buying three hangars one after the
// other, dragging along the row to each next one, and zooming with the wheel.
#include "scenarios/GameRun.h"

#include "e2e/window_test_support.h"
#include "economy/MoneyManager.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "presentation/MoveCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using Tarnbolt::HangarContainer;

/// SDL's video drivers keep a few small allocations to the end of the process (their dlopened
/// libraries are gone by then, so the leak checker cannot even name them). The game's own objects
/// are leak-checked by the headless scenarios, which run the same code without a window.
class SdlLeaksIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    SdlLeaksIgnored() { __lsan_disable(); }
    ~SdlLeaksIgnored() { __lsan_enable(); }
#endif
};

void PushMouseMotion(int x, int y, bool held) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowTest::GameWindowId();
    event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void PushWheel(float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowTest::GameWindowId();
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

/// The player's moves, one small step per turn of the window loop, each waiting for the game to
/// have answered the last.
class Player {
public:
    explicit Player(Engine::GameObject& row) : row_(row) {}

    void Turn() {
        switch (phase_) {
            case Phase::Loading:
                if (!Tarnbolt::GameManager::Instance->IsLoaded()) return;
                // Earnings the player would have made by now: tanks are not in the game yet.
                Tarnbolt::MoneyManager::data->Money = 20;
                Tarnbolt::MoneyManager::data->MoneyTier = 1;
                cameraZ = Camera().Position().z;
                phase_ = Phase::PressBuy;
                return;
            case Phase::PressBuy: {
                Engine::Vector3 at =
                    Engine::Camera::Main()->WorldToScreenPoint(Last().BuyHangarButton->Owner().Position());
                WindowTest::PushMouseButton(true, static_cast<int>(at.x), static_cast<int>(at.y));
                press_ = {at.x, at.y};
                phase_ = Phase::ReleaseBuy;
                return;
            }
            case Phase::ReleaseBuy:
                WindowTest::PushMouseButton(false, static_cast<int>(press_.x), static_cast<int>(press_.y));
                phase_ = Phase::WaitBought;
                return;
            case Phase::WaitBought:
                if (!Bought(bought_)) return;
                ++bought_;
                if (bought_ == 3) {
                    phase_ = Phase::Zoom;
                    return;
                }
                step_ = 0;
                phase_ = Phase::Drag;
                return;
            case Phase::Drag: {
                // From the right edge to the left, in eight moves: the view follows to the right.
                const int y = Engine::Screen::Height() * 3 / 4;
                const int from = Engine::Screen::Width() * 9 / 10, to = Engine::Screen::Width() / 10;
                if (step_ == 0) WindowTest::PushMouseButton(true, from, y);
                if (step_ >= 1 && step_ <= 8) PushMouseMotion(from + (to - from) * step_ / 8, y, true);
                if (step_ == 9) WindowTest::PushMouseButton(false, to, y);
                if (++step_ > 9) phase_ = Phase::WaitGlide;
                return;
            }
            case Phase::WaitGlide: {
                const float target = 13.0f * static_cast<float>(bought_);
                if (std::abs(Camera().Position().x - target) > 0.5f) {
                    if (++waited_ < 240) return;
                    phase_ = Phase::Drag;  // not there yet: one more drag
                    waited_ = 0;
                    step_ = 0;
                    return;
                }
                waited_ = 0;
                phase_ = Phase::PressBuy;
                return;
            }
            case Phase::Zoom:
                PushMouseMotion(Engine::Screen::Width() / 2, Engine::Screen::Height() / 2, false);
                PushWheel(-3);
                if (++step_ > 12) phase_ = Phase::Done;
                return;
            case Phase::Done:
                if (++waited_ == 30) WindowTest::PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
                return;
        }
    }

    int bought() const { return bought_; }
    float cameraZ = 0;

private:
    enum class Phase { Loading, PressBuy, ReleaseBuy, WaitBought, Drag, WaitGlide, Zoom, Done };
    HangarContainer& Last() { return *row_.Child(row_.ChildCount() - 1).GetComponent<HangarContainer>(); }
    bool Bought(int k) { return row_.Child(k).GetComponent<HangarContainer>()->HangarData->IsBought; }
    static Engine::GameObject& Camera() { return Engine::Camera::Main()->Owner(); }

    Engine::GameObject& row_;
    Phase phase_ = Phase::Loading;
    Engine::Vector2 press_;
    int bought_ = 0;
    int step_ = 0;
    int waited_ = 0;
};

TEST(HangarWindow, TheMouseBuysThreeHangarsDragsAlongTheRowAndZooms) {
    WindowTest::ChooseDrivers();
    Scenario::Device device;
    Engine::Scene scene;
    auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
    Engine::GameObject& row = *scene.Find("HangarSpawnPoint");
    Player player(row);
    Engine::WindowOptions options;
    options.size = {360, 640};
    options.softwareRenderer = true;
    options.virtualClock = true;
    options.seconds = 60;  // a bound, should the player get stuck
    options.beforeEvents = [&](long) { player.Turn(); };
    int ran = 0;
    {
        [[maybe_unused]] SdlLeaksIgnored ignored;
        ran = Engine::RunWindow(scene, options);
    }
    ASSERT_EQ(ran, 0);

    EXPECT_EQ(player.bought(), 3);
    ASSERT_EQ(row.ChildCount(), 4);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(row.Child(k).GetComponent<HangarContainer>()->HangarData->IsBought) << k;
    Engine::GameObject& camera = Engine::Camera::Main()->Owner();
    // Dragged along to the third hangar; the box now reaches the fourth, the one for sale.
    EXPECT_GE(camera.Position().x, 26 - 0.5);
    EXPECT_LE(camera.Position().x, 39);
    EXPECT_EQ(Tarnbolt::MoveCamera::instance->PositiveLimitPosition.x, 39);
    EXPECT_LT(camera.Position().z, player.cameraZ - 1) << "the wheel zoomed out";
}

}  // namespace
