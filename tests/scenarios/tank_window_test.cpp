// A newcomer's first tank in the real window loop, played with the mouse: buy the first hangar,
// wait for it to be built, open the tank preview, browse two types to the right, buy the one shown
// and see it stand in the hangar (the last frame's pixels show its hull).
#include "scenarios/GameRun.h"

#include "combat/TankControl.h"
#include "e2e/window_test_support.h"
#include "economy/MoneyManager.h"
#include "engine/ui/UILayout.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "platform/Camera.h"
#include "platform/Visuals.h"
#include "tanks/PreviewTank.h"
#include "tanks/TankItem.h"
#include "tanks/TankManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using Tarnbolt::HangarContainer;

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

TEST(TankWindow, TheMouseOpensThePreviewBrowsesBuysAndTheTankStandsInTheHangar) {
    WindowTest::ChooseDrivers();
    Scenario::Device device;
    Engine::Scene scene;
    auto content = Engine::Content::LoadScene(scene, TARNBOLT_SOURCE_DIR "/content", "main.json");
    auto hangar = [&]() -> HangarContainer& {
        return *scene.Find("HangarSpawnPoint")->Child(0).GetComponent<HangarContainer>();
    };
    auto panel = [&](const char* button) -> Engine::GameObject& {
        return *hangar().previewTank->PreviewTankPanel->Find(button);
    };
    auto previewing = [&](int entry) {
        return [&hangar, entry] { return hangar().previewTank->tankData && hangar().previewTank->numTank == entry; };
    };
    Player player(scene,
                  {
                      {[] { return Tarnbolt::GameManager::Instance && Tarnbolt::GameManager::Instance->IsLoaded(); },
                       [&]() -> Engine::GameObject& { return hangar().BuyHangarButton->Owner(); }},
                      {[&] { return hangar().HangarData->IsBuilt; },
                       [&]() -> Engine::GameObject& { return hangar().PreviewTankButton->Owner(); }},
                      {previewing(0), [&]() -> Engine::GameObject& { return panel("RightButton"); }},
                      {previewing(1), [&]() -> Engine::GameObject& { return panel("RightButton"); }},
                      {previewing(2), [&]() -> Engine::GameObject& { return panel("BuyTankButton"); }},
                  });
    const std::string shot = device.folder.Path().string() + "/tank.png";
    Engine::WindowOptions options;
    options.size = {360, 640};
    options.softwareRenderer = true;
    options.seconds = 60;  // a bound, should the player get stuck
    options.screenshotPath = shot;
    options.beforeEvents = [&](long) { player.Turn(); };
    int ran = 0;
    {
        [[maybe_unused]] SdlLeaksIgnored ignored;
        ran = Engine::RunWindow(scene, options);
    }
    ASSERT_EQ(ran, 0);
    ASSERT_EQ(player.done(), 5u);

    HangarContainer& built = hangar();
    const auto& catalogue = Tarnbolt::GameManager::Instance->TankManager->TankItem;
    ASSERT_TRUE(built.HangarData->TankData);
    EXPECT_TRUE(built.HangarData->TankData->IsBought);
    EXPECT_EQ(built.HangarData->TankData->TankItemName, catalogue[2]->TankItemName);
    EXPECT_NEAR(Tarnbolt::MoneyManager::data->Money, 600, 1e-3);  // 1 K − 100 − 300
    ASSERT_EQ(built.TankPoint->ChildCount(), 1);
    EXPECT_EQ(built.TankPoint->Child(0).GetComponent<Tarnbolt::TankControl>()->TankData, built.HangarData->TankData);
    EXPECT_FALSE(built.previewTank->PreviewTankPanel->ActiveInHierarchy());

    // The hull's colour where the hull stands, in the window's last frame.
    const Engine::GameObject& tank = built.TankPoint->Child(0);
    const Engine::GameObject* hull = tank.Find("Hull");
    ASSERT_NE(hull, nullptr);
    const Engine::Color colour = hull->GetComponent<Engine::Polygon>()->color;
    const Engine::Vector3 onHull = Engine::Camera::Main()->WorldToScreenPoint(tank.TransformPoint({0.85f, 0.85f, 0}));
    WindowTest::Png png(shot);
    ASSERT_TRUE(png.Loaded());
    EXPECT_TRUE(WindowTest::Looks(png.At(static_cast<int>(onHull.x), static_cast<int>(onHull.y)),
                                  {static_cast<int>(colour.r * 255 + 0.5f), static_cast<int>(colour.g * 255 + 0.5f),
                                   static_cast<int>(colour.b * 255 + 0.5f)},
                                  6));
}

}  // namespace
