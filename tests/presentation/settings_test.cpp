// The settings panel and button captions on a small scene from content text: the sound switch with
// its caption and listener volume, the panel's open/close pair, the social link.
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/services/UrlOpener.h"
#include "persistence/DataManager.h"
#include "platform/Audio.h"
#include "platform/UI.h"
#include "presentation/ButtonText.h"
#include "presentation/SettingManager.h"
#include "presentation/SocialLinks.h"

#include <gtest/gtest.h>

namespace {

using Tarnbolt::SettingManager;

// Component fields name their targets by path from the top of the scene, so renaming an object
// here means changing those paths and the ones in the tests. The caption starts as "?" so that ON
// or OFF must come from the code, and Uncaptioned has a ButtonText with no label on purpose.
constexpr const char* kPanel = R"({
  "objects": [
    {"name": "AudioManager", "components": [{"type": "AudioManager", "fields": {"sounds": [
      {"name": "Click", "clip": "Click"}, {"name": "UpClick", "clip": "UpClick"}]}}]},
    {"name": "Settings", "components": [{"type": "SettingManager", "fields": {
      "SettingPanel": "Canvas/SettingPanel", "OpenPanelButton": "Canvas/OpenButton",
      "ClosePanelButton": "Canvas/SettingPanel/CloseButton", "AudioButton": "Canvas/SettingPanel/AudioButton",
      "InstagramButton": "Canvas/SettingPanel/InstagramButton", "VKButton": "Canvas/SettingPanel/VKButton",
      "YouTubeButton": "Canvas/SettingPanel/YouTubeButton"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "OpenButton", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "SettingPanel", "components": [{"type": "Image"}], "children": [
        {"name": "CloseButton", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "AudioButton", "components": [{"type": "Image"}, {"type": "Button"},
                                               {"type": "ButtonText", "fields": {"text": "Canvas/SettingPanel/AudioButton/Caption"}}],
         "children": [{"name": "Caption", "components": [{"type": "Label", "fields": {"Text": "?"}}]}]},
        {"name": "InstagramButton", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "VKButton", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "YouTubeButton", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Uncaptioned", "components": [{"type": "ButtonText"}]}
      ]}
    ]}
  ]
})";

// Loads the panel anew for each test but does not call Init, so a test can first change the stored
// data that Init reads.
class SettingsPanelTest : public ::testing::Test {
protected:
    SettingsPanelTest()
        : output(Engine::AudioSystem::UseSilentOutput()),
          content(Engine::Content::LoadSceneFromText(scene, kPanel, "settings.json")) {
        // The data is static and would carry a switch pressed in one test into the next, so each
        // test starts with a fresh one.
        Tarnbolt::DataManager::data = std::make_shared<Tarnbolt::Data>();
        // Full volume beforehand means that a volume of 0 after Init was set by Init.
        Engine::AudioListener::SetVolume(1);
        // Records addresses instead of opening a browser. The launcher captures this fixture,
        // which is why the destructor has to put the system one back.
        Engine::Application::SetUrlLauncher([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        settings = scene.Find("Settings")->GetComponent<SettingManager>();
    }
    ~SettingsPanelTest() override { Engine::Application::UseSystemUrlLauncher(); }

    // The path must lead to an object in kPanel that has a Button, since both lookups are
    // dereferenced without a check.
    Engine::Button& ButtonAt(const char* path) { return *scene.Find(path)->GetComponent<Engine::Button>(); }
    std::string AudioCaption() {
        return scene.Find("Canvas/SettingPanel/AudioButton/Caption")->GetComponent<Engine::Label>()->Text();
    }
    Engine::GameObject& Panel() { return *scene.Find("Canvas/SettingPanel"); }

    // Members are initialised in this order: the scene must exist before content is loaded into
    // it, and the silent output is in place before the loaded components can play anything.
    Engine::Scene scene;
    Engine::SilentAudioOutput& output;
    Engine::Content::LoadedContent content;
    SettingManager* settings = nullptr;
    std::vector<std::string> opened;
};

TEST_F(SettingsPanelTest, AFirstStartIsSilentUntilTheSwitchIsPressed) {
    settings->Init();
    EXPECT_EQ(AudioCaption(), "OFF");
    EXPECT_EQ(Engine::AudioListener::Volume(), 0);
    EXPECT_FALSE(Panel().ActiveSelf());

    // Drops whatever was played up to here, so that the list below holds just the two clicks.
    output.Clear();
    ButtonAt("Canvas/OpenButton").Click();
    ButtonAt("Canvas/SettingPanel/AudioButton").Click();
    // The flag reads against its name: true goes with the caption ON and volume 1, false with OFF
    // and 0.
    EXPECT_TRUE(Tarnbolt::DataManager::data->isMuteAudio);
    EXPECT_EQ(AudioCaption(), "ON");
    EXPECT_EQ(Engine::AudioListener::Volume(), 1);
    // Opening the panel plays Click while the volume is still 0, and the sound switch plays
    // UpClick.
    ASSERT_EQ(output.PlayedClips(), (std::vector<std::string>{"Click", "UpClick"}));
    EXPECT_EQ(output.Played()[0].listenerVolume, 0);  // the panel opened silently
    EXPECT_TRUE(output.Played()[1].stopped == false);

    ButtonAt("Canvas/SettingPanel/AudioButton").Click();
    EXPECT_EQ(AudioCaption(), "OFF");
    EXPECT_EQ(Engine::AudioListener::Volume(), 0);
}

TEST_F(SettingsPanelTest, TheStoredSwitchIsAppliedAtInit) {
    // Has to be set before Init, which brings the caption and the volume in line with it.
    Tarnbolt::DataManager::data->isMuteAudio = true;
    settings->Init();
    EXPECT_EQ(AudioCaption(), "ON");
    EXPECT_EQ(Engine::AudioListener::Volume(), 1);
}

// Both buttons flip the same state: the open button pressed a second time closes the panel, and
// after a third press the close button does so.
TEST_F(SettingsPanelTest, OpenAndCloseButtonsAreOneSwitch) {
    settings->Init();
    ButtonAt("Canvas/OpenButton").Click();
    EXPECT_TRUE(Panel().ActiveSelf());
    ButtonAt("Canvas/OpenButton").Click();
    EXPECT_FALSE(Panel().ActiveSelf());
    ButtonAt("Canvas/OpenButton").Click();
    ButtonAt("Canvas/SettingPanel/CloseButton").Click();
    EXPECT_FALSE(Panel().ActiveSelf());
}

TEST_F(SettingsPanelTest, EachSocialButtonOpensItsLinkOfTheBuild) {
    settings->Init();
    // The social buttons are children of the panel, which Init leaves hidden, so it is opened
    // before they count as active in the hierarchy.
    ButtonAt("Canvas/OpenButton").Click();
    struct Case {
        const char* button;
        std::string link;
    };
    const Case cases[] = {
        {"Canvas/SettingPanel/InstagramButton", Tarnbolt::SocialLinks::Instagram()},
        {"Canvas/SettingPanel/VKButton", Tarnbolt::SocialLinks::VK()},
        {"Canvas/SettingPanel/YouTubeButton", Tarnbolt::SocialLinks::YouTube()},
    };
    for (const Case& c : cases) {
        // Emptied for each button, so that a size of 1 means this click opened exactly one
        // address.
        opened.clear();
        ASSERT_TRUE(scene.Find(c.button)->ActiveInHierarchy()) << c.button;
        ButtonAt(c.button).Click();
        ASSERT_EQ(opened.size(), 1u) << c.button;
        EXPECT_EQ(opened[0], c.link);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test of the prefix.
        EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    }
}

TEST_F(SettingsPanelTest, AButtonWhoseAddressIsEmptyIsHidden) {
    // WireLink is called directly, without Init, so the result does not depend on the addresses of
    // the build. An empty address hides the button itself, hence ActiveSelf and not the state of
    // the panel around it.
    settings->WireLink(settings->VKButton, "");
    EXPECT_FALSE(scene.Find("Canvas/SettingPanel/VKButton")->ActiveSelf());
    // With an address, the same call also connects the click that opens it.
    settings->WireLink(settings->YouTubeButton, "https://example.org/channel");
    ButtonAt("Canvas/SettingPanel/YouTubeButton").Click();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/channel"});
}

TEST_F(SettingsPanelTest, TheSoundSwitchLooksDifferentOnAndOff) {
    settings->Init();
    // Looks the image up on each call, so that it reads the colour after the latest press.
    auto colour = [&] {
        return scene.Find("Canvas/SettingPanel/AudioButton")->GetComponent<Engine::Image>()->GetPicture().Color;
    };
    EXPECT_EQ(colour(), settings->SoundOffColor);
    ButtonAt("Canvas/SettingPanel/AudioButton").Click();
    EXPECT_EQ(colour(), settings->SoundOnColor);
    // Without this, two equal colours would satisfy both checks above while the switch looked the
    // same in either state.
    EXPECT_NE(settings->SoundOnColor, settings->SoundOffColor);
}

TEST_F(SettingsPanelTest, ACaptionWithoutALabelIgnoresText) {
    auto* caption = scene.Find("Canvas/SettingPanel/Uncaptioned")->GetComponent<Tarnbolt::ButtonText>();
    ASSERT_NE(caption, nullptr);
    caption->SetText("ON");  // nothing to show it on, nothing to report
    // The ButtonText is still the sole component: setting a text did not add a label to show it.
    EXPECT_EQ(scene.Find("Canvas/SettingPanel/Uncaptioned")->ComponentCount(), 1);
}

}  // namespace
