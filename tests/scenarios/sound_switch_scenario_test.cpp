// The settings panel in the running game: taps open it and switch the sound on, a pause saves the
// switch, and the next start applies it at loading step 2.
#include "scenarios/GameRun.h"

#include "engine/audio/AudioSystem.h"
#include "game/GameManager.h"
#include "persistence/DataManager.h"
#include "persistence/SaveReader.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/UI.h"

#include <gtest/gtest.h>

namespace {

using Scenario::GameRun;

// The switch is followed through its caption, the listener's volume and the flag in the save. Taps
// in a first game turn the sound on and a pause saves it; a second game on the same device must
// then apply it during loading. The flag isMuteAudio is true while the sound is on, with the
// caption "ON" and the volume 1.
std::string AudioCaption(GameRun& game) {
    return game.Object("Canvas/SettingPanel/AudioButton/Caption").GetComponent<Engine::Label>()->Text();
}

TEST(SoundSwitchScenario, TheSwitchIsSilentAtFirstAndSurvivesARestart) {
    Scenario::Device device;
    auto& output = Engine::AudioSystem::UseSilentOutput();
    {
        GameRun game;
        auto& panel = game.Object("Canvas/SettingPanel");
        game.RunFor(2.5);
        EXPECT_FALSE(panel.ActiveSelf());
        EXPECT_EQ(AudioCaption(game), "OFF");
        EXPECT_EQ(Engine::AudioListener::Volume(), 0);

        // The times are scene times, not delays. The game stands at 2.5 s, so the next run of 2.5
        // s covers all four events.
        game.Play(
            "3.0 tap Canvas/SettingsButton\n"
            "3.5 tap Canvas/SettingPanel/AudioButton\n"
            "4.0 tap Canvas/SettingPanel/CloseButton\n"
            "4.5 pause\n");
        output.Clear();
        game.RunFor(2.5);
        EXPECT_FALSE(panel.ActiveSelf());
        EXPECT_EQ(AudioCaption(game), "ON");
        EXPECT_EQ(Engine::AudioListener::Volume(), 1);
        // One clip for each tap, in order: the settings button, the switch, which has a sound of
        // its own, and the close button.
        EXPECT_EQ(output.PlayedClips(), (std::vector<std::string>{"Click", "UpClick", "Click"}));
        auto saved = Tarnbolt::ReadSave(Engine::Files::ReadAll(device.SaveFile().string()));
        EXPECT_TRUE(saved.payload.data->isMuteAudio);
    }

    // The volume outlives the first game. Without this reset it would still be 1 and the last
    // check would prove nothing about loading.
    Engine::AudioListener::SetVolume(0);
    GameRun next;
    const double wait = Tarnbolt::GameManager::Instance->DelayLoading;
    // The two runs end at 1.8 and 2.2 times the delay, on either side of step 2, so the caption
    // has to change between them.
    next.RunFor(1.8 * wait);  // before loading step 2
    EXPECT_EQ(AudioCaption(next), "OFF");
    next.RunFor(0.4 * wait);
    EXPECT_TRUE(Tarnbolt::DataManager::data->isMuteAudio);
    EXPECT_EQ(AudioCaption(next), "ON");
    EXPECT_EQ(Engine::AudioListener::Volume(), 1);
}

}  // namespace
