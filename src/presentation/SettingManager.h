#pragma once
// The settings panel: a button pair that shows and hides it, the sound switch (Data.isMuteAudio,
// true meaning sound on) and the social link of the build.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"

namespace Tarnbolt {

class SettingManager : public Engine::Component {
public:
    /// Starts shown in the scene; Init hides it.
    Engine::Ref<Engine::GameObject> SettingPanel;
    Engine::Ref<Engine::Button> OpenPanelButton;
    Engine::Ref<Engine::Button> ClosePanelButton;
    /// Its object carries a ButtonText reading "ON" or "OFF".
    Engine::Ref<Engine::Button> AudioButton;
    Engine::Ref<Engine::Button> InstagramButton;
    /// The next two get no handler from code.
    Engine::Ref<Engine::Button> VKButton;
    Engine::Ref<Engine::Button> YouTubeButton;

    void DeclareFields(Engine::FieldVisitor& f) override;

    /// Loading step 2: wires the buttons, applies the stored switch and flips the panel once.
    /// Needs the save records (loading step 0).
    void Init();
    /// Plays "Click" and flips the panel between shown and hidden; `state` has no effect.
    void OpenPanel(bool state);
    /// Inverts the stored switch and applies it. Saved with the next save, not by this.
    void ToggleSound();
    /// Plays "UpClick", then sets the caption and the listener volume (1 on, 0 off), so that
    /// turning sound off cuts the click and turning it on lets it be heard.
    void UpdateSound();

private:
    static void OpenSocialLink();
};

}  // namespace Tarnbolt
