// Taps and pointer events reaching the user interface through the frame's input step.
#include "ui_test_support.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Modal.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTest;

namespace {

/// Writes "<name>.down" and "<name>.up" for the pointer events its object receives.
class PointerRecorder : public Component {
public:
    PointerRecorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void OnPointerDown() override { journal_.Add(name_ + ".down"); }
    void OnPointerUp() override { journal_.Add(name_ + ".up"); }

private:
    Journal& journal_;
    std::string name_;
};

constexpr Vector2 kScreenCentre{360, 640};

// A button under a full-screen panel that holds a second button at the same place:
//   Canvas
//     Under          button, 200 × 100 at the centre
//     Panel          image over the whole canvas (drawn after Under, so over it)
//       InPanel      button, 200 × 100 at the centre
struct PanelCase {
    const char* name;
    bool panelShown;
    bool inPanelShown;
    bool inPanelUsable;
    std::vector<std::string> clicks;
    std::vector<std::string> pointer;
};

class PanelOverButton : public UIScene, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelOverButton, TapReachesOnlyTheTopmostShownElement) {
    const PanelCase& c = GetParam();
    std::vector<std::string> clicks;
    Journal pointer;
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    CountingButton("Under", canvas, {}, {200, 100}, clicks).Owner().AddComponent<PointerRecorder>(pointer, "Under");
    GameObject& panel = CreateObject("Panel", &canvas);
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.AnchorMin = {0, 0};
    panelRect.AnchorMax = {1, 1};
    panelRect.Size = {0, 0};
    panel.AddComponent<Image>();
    panel.AddComponent<PointerRecorder>(pointer, "Panel");
    Button& inPanel = CountingButton("InPanel", panel, {}, {200, 100}, clicks);
    inPanel.Owner().AddComponent<PointerRecorder>(pointer, "InPanel");
    inPanel.SetInteractable(c.inPanelUsable);
    inPanel.Owner().SetActive(c.inPanelShown);
    panel.SetActive(c.panelShown);

    Tap(kScreenCentre);

    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(pointer.lines, c.pointer);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelOverButton,
                         ::testing::Values(
                             // A hidden panel, with the button inside it, receives nothing and blocks nothing.
                             PanelCase{"HiddenPanel", false, true, true, {"Under"}, {"Under.down", "Under.up"}},
                             // A shown panel takes the tap from the button below it.
                             PanelCase{"PanelOverButton", true, false, true, {}, {"Panel.down", "Panel.up"}},
                             // The shown button inside the shown panel gets the click.
                             PanelCase{
                                 "ButtonInShownPanel", true, true, true, {"InPanel"}, {"InPanel.down", "InPanel.up"}},
                             // A button that is not usable does not fire, and does not let the tap through either.
                             PanelCase{"UnusableButton", true, true, false, {}, {"InPanel.down", "InPanel.up"}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(UIScene, ScreenAreaGetsOneDownWhileHeldAndOneUpWhenLifted) {
    Journal journal;
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& area = Element("ShootArea", canvas, {0, 200}, {300, 300});
    area.AddComponent<Image>().SetColor({1, 1, 1, 0});  // invisible, still catches taps
    area.AddComponent<PointerRecorder>(journal, "area");
    const Vector2 inArea{360, 840};

    InputState::Instance().Press(1, inArea);
    Frame();
    EXPECT_EQ(journal.lines, std::vector<std::string>{"area.down"});
    for (int i = 0; i < 5; ++i) Frame();  // held
    InputState::Instance().Move(1, {100, 100});
    Frame();
    EXPECT_EQ(journal.lines, std::vector<std::string>{"area.down"});
    // The up goes to the element that got the down, wherever the finger is lifted.
    InputState::Instance().Release(1, {100, 100});
    Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"area.down", "area.up"}));

    Tap({360, 300});  // outside the area
    EXPECT_EQ(journal.lines.size(), 2u);
}

TEST_F(UIScene, FingerLiftedAwayFromTheButtonOrTakenBySystemDoesNotClick) {
    std::vector<std::string> clicks;
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Button& button = CountingButton("Button", canvas, {}, {200, 100}, clicks);

    InputState::Instance().Press(1, kScreenCentre);
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.StateTint(), (Color{0.78f, 0.78f, 0.78f, 1}));
    InputState::Instance().Release(1, {20, 20});
    Frame();
    EXPECT_FALSE(button.IsPressed());

    InputState::Instance().Press(2, kScreenCentre);
    Frame();
    InputState::Instance().Cancel(2);
    Frame();

    EXPECT_TRUE(clicks.empty());
    Tap(kScreenCentre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(UIScene, CaptionAndIconInsideAButtonLeadTheTapToTheButton) {
    std::vector<std::string> clicks;
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Button& button = CountingButton("Buy", canvas, {}, {300, 100}, clicks);
    GameObject& caption = CreateObject("Caption", &button.Owner());
    caption.AddComponent<Label>().SetText("100 K");
    Element("Icon", button.Owner(), {-100, 0}, {60, 60}).AddComponent<Image>();

    Tap({360, 640});  // on the caption, which lets taps through
    Tap({260, 640});  // on the icon, which catches them for its button
    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy", "Buy"}));
    ASSERT_NE(button.Caption(), nullptr);
    EXPECT_EQ(button.Caption()->Text(), "100 K");
}

TEST_F(UIScene, ButtonOnAHangarInTheSceneIsTappedWhereTheCameraShowsIt) {
    std::vector<std::string> clicks;
    GameObject& cameraObject = CreateObject("Camera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();
    GameObject& hangar = CreateObject("Hangar");
    hangar.SetPosition({3, 1, 0});
    // Outside any canvas: laid out in the scene at its object, 100 × 100 canvas units = 1 × 1 world units.
    Button& buy = CountingButton("BuyButton", hangar, {}, {100, 100}, clicks);
    Vector2 shown = Camera::Main()->WorldToScreenPoint({3, 1, 0}).XY();

    Tap(shown);
    hangar.SetPosition({-2, 0, 0});
    Tap(shown);  // the button has moved away with its hangar
    Tap(Camera::Main()->WorldToScreenPoint({-2, 0, 0}).XY());

    EXPECT_EQ(clicks, (std::vector<std::string>{"BuyButton", "BuyButton"}));
    EXPECT_EQ(&buy.Owner(), hangar.Find("BuyButton"));
}

TEST_F(UIScene, ListenersRunInOrderAndOnesOfRemovedOwnersAreDropped) {
    std::vector<std::string> calls;
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Button& button = CountingButton("Button", canvas, {}, {200, 100}, calls);
    GameObject& owner = CreateObject("Owner");
    button.OnClick().AddListener(owner, [&calls] { calls.push_back("owned"); });
    button.OnClick().AddListener([] { throw std::runtime_error("listener failed"); });
    button.OnClick().AddListener([&calls] { calls.push_back("after the failing one"); });

    Tap(kScreenCentre);
    Destroy(owner);
    Frame();
    Tap(kScreenCentre);

    EXPECT_EQ(calls, (std::vector<std::string>{"Button", "owned", "after the failing one", "Button",
                                               "after the failing one"}));
    EXPECT_EQ(button.OnClick().ListenerCount(), 3);
}

}  // namespace

namespace {

/// Notes the most touches the game saw in a frame since the last Take.
class GameTouches : public Component {
public:
    int most = 0;
    void Update() override { most = std::max(most, Input::TouchCount()); }
    int Take() { return std::exchange(most, 0); }
};

// A modal panel on the first canvas, and a wallet button on a second canvas drawn over it:
//   PanelCanvas
//     Panel        dimming over the whole canvas, Modal
//       Window     button, 200 × 100 at the centre
//   TopCanvas
//     Wallet       button, 200 × 100, 500 units above the centre
class ModalPanel : public UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        GameObject& panelCanvas = CreateObject("PanelCanvas");
        panelCanvas.AddComponent<Canvas>();
        panel = &CreateObject("Panel", &panelCanvas);
        auto& rect = panel->AddComponent<RectTransform>();
        rect.AnchorMin = {0, 0};
        rect.AnchorMax = {1, 1};
        rect.Size = {0, 0};
        panel->AddComponent<Image>();
        panel->AddComponent<Modal>();
        CountingButton("Window", *panel, {}, {200, 100}, clicks);
        GameObject& topCanvas = CreateObject("TopCanvas");
        topCanvas.AddComponent<Canvas>();
        CountingButton("Wallet", topCanvas, {0, -500}, {200, 100}, clicks);
        game = &CreateObject("Game").AddComponent<GameTouches>();
    }
    void Drag(Vector2 from, Vector2 to) {
        InputState::Instance().Press(2, from);
        Frame();
        InputState::Instance().Move(2, to);
        Frame();
        InputState::Instance().Release(2, to);
        Frame();
    }

    static constexpr Vector2 kWallet{360, 140};
    std::vector<std::string> clicks;
    GameObject* panel = nullptr;
    GameTouches* game = nullptr;
};

TEST_F(ModalPanel, WhileShownItTakesEveryTouchOutsideItsWindow) {
    Tap(kWallet);
    EXPECT_TRUE(clicks.empty()) << "an element drawn above the panel's dimming is not reached";
    Tap(kScreenCentre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Window"});
    game->Take();
    Drag({100, 900}, {300, 700});
    EXPECT_EQ(game->Take(), 0) << "nothing beneath the panel sees a finger";

    panel->SetActive(false);
    clicks.clear();
    Tap(kWallet);
    EXPECT_EQ(clicks, std::vector<std::string>{"Wallet"});
    Drag({100, 900}, {300, 700});
    EXPECT_EQ(game->Take(), 1);
}

}  // namespace

namespace {

// Two panels, each with a closing button marked BackButton; the second is drawn over the first.
//   Canvas
//     Lower     CloseLower (BackButton)
//     Upper     CloseUpper (BackButton)
//   Dialog      a second canvas: a modal panel drawn over both, with CloseDialog (BackButton)
struct BackCase {
    const char* name;
    bool lowerShown;
    bool upperShown;
    bool dialogShown;
    std::vector<std::string> clicks;
};

class BackKey : public UIScene, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, ClicksTheClosingButtonOfTheTopmostPanel) {
    const BackCase& c = GetParam();
    std::vector<std::string> clicks;
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& lower = Element("Lower", canvas, {}, {600, 600});
    CountingButton("CloseLower", lower, {0, 200}, {100, 50}, clicks).Owner().AddComponent<BackButton>();
    GameObject& upper = Element("Upper", canvas, {}, {400, 400});
    CountingButton("CloseUpper", upper, {0, 100}, {100, 50}, clicks).Owner().AddComponent<BackButton>();
    GameObject& dialogCanvas = CreateObject("DialogCanvas");
    dialogCanvas.AddComponent<Canvas>();
    GameObject& dialog = Element("Dialog", dialogCanvas, {0, 400}, {300, 200});
    dialog.AddComponent<Modal>();
    CountingButton("CloseDialog", dialog, {}, {100, 50}, clicks).Owner().AddComponent<BackButton>();
    // The dialog's modal element is drawn last but does not hold the closing button of the others.
    lower.SetActive(c.lowerShown);
    upper.SetActive(c.upperShown);
    dialog.SetActive(c.dialogShown);

    InputState::Instance().PressBack();
    Frame();

    EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackKey,
                         ::testing::Values(BackCase{"NothingShown", false, false, false, {}},
                                           BackCase{"OnePanel", true, false, false, {"CloseLower"}},
                                           BackCase{"TheTopmostOfTwo", true, true, false, {"CloseUpper"}},
                                           BackCase{"OnlyInsideAShownModal", true, true, true, {"CloseDialog"}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
