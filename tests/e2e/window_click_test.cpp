// The real window loop: a click at a button's place on the screen reaches its listener, and the
// window's last frame shows the button where it was clicked.
#include "window_test_support.h"

#include "engine/core/Scene.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Visuals.h"

#include <filesystem>

using namespace Engine;
using namespace WindowTest;

namespace {

constexpr Color kButtonColour{0.9f, 0.3f, 0.1f, 1};
constexpr Rgb kButtonRgb{230, 77, 26};
constexpr Color kGroundColour{0.2f, 0.6f, 0.3f, 1};
constexpr Rgb kGroundRgb{51, 153, 77};

struct WindowClick : ::testing::Test {
    WindowClick() {
        ChooseDrivers();
        GameObject& cameraObject = CreateObject("Camera");
        cameraObject.SetPosition({0, 0, -10});
        cameraObject.AddComponent<Camera>();
        // Ground over the lower half of the view.
        GameObject& ground = CreateObject("Ground");
        ground.SetPosition({0, -5, 0});
        auto& shape = ground.AddComponent<FilledRectangle>();
        shape.size = {40, 10};
        shape.color = kGroundColour;

        GameObject& canvas = CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& buy = CreateObject("Buy", &canvas);
        auto& rect = buy.AddComponent<RectTransform>();
        rect.Position = {0, -400};  // canvas units from the centre, y down: above the middle
        rect.Size = {300, 120};
        buy.AddComponent<Image>().SetPicture({"RoundedBox", kButtonColour});
        button = &buy.AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
        path = (std::filesystem::temp_directory_path() / ("tarnbolt-window-" + std::to_string(getpid()) + ".png")).string();
    }
    ~WindowClick() override {
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".pressed.png");
    }

    Scene scene;
    Button* button = nullptr;
    int clicks = 0;
    std::string path;
};

TEST_F(WindowClick, AClickAtTheButtonFiresItsListenerAndTheLastFrameShowsIt) {
    // A 360 × 640 window shows the 720 × 1280 design at half size: the button's centre, canvas
    // (360, 640 - 400), is at pixel (180, 120) and it spans 150 × 60 pixels.
    Script script;
    bool pressedWhileDown = false;
    script.Wait(2)
        .Then([] { PushMouseButton(true, 180, 120); })
        .Wait(1)
        .Then([&] {
            pressedWhileDown = button->IsPressed();
            WriteScreenshot(scene, path + ".pressed.png", 360, 640);
        })
        .Then([] { PushMouseButton(false, 182, 118); })
        .Wait(1)
        .Then([] { PushMouseButton(true, 180, 400); })  // on the ground, not the button
        .Then([] { PushMouseButton(false, 180, 400); })
        .Wait(2);
    WindowOptions options;
    options.size = {360, 640};
    options.softwareRenderer = true;
    options.screenshotPath = path;
    options.virtualClock = true;
    options.beforeEvents = script.Runner();
    ASSERT_EQ(RunWindow(scene, options), 0);

    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pressedWhileDown);
    Png shot(path);
    ASSERT_TRUE(shot.Loaded());
    EXPECT_EQ(shot.Width(), 360);
    EXPECT_EQ(shot.Height(), 640);
    EXPECT_TRUE(Looks(shot.At(180, 120), kButtonRgb));
    EXPECT_TRUE(Looks(shot.At(112, 120), kButtonRgb)) << "left part of the button, which spans x 105 ... 255";
    EXPECT_FALSE(Looks(shot.At(180, 160), kButtonRgb)) << "below the button";
    EXPECT_TRUE(Looks(shot.At(180, 500), kGroundRgb)) << "the scene is drawn under the interface";

    Png pressed(path + ".pressed.png");
    ASSERT_TRUE(pressed.Loaded());
    // Pressed: the button's image is tinted 0.78.
    EXPECT_TRUE(Looks(pressed.At(180, 120), {179, 60, 20}));
}

TEST_F(WindowClick, AnUnusableButtonIgnoresTheClick) {
    button->SetInteractable(false);
    Script script;
    script.Wait(2).Then([] { PushMouseButton(true, 180, 120); }).Then([] { PushMouseButton(false, 180, 120); }).Wait(2);
    WindowOptions options;
    options.size = {360, 640};
    options.softwareRenderer = true;
    options.virtualClock = true;
    options.beforeEvents = script.Runner();
    ASSERT_EQ(RunWindow(scene, options), 0);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
