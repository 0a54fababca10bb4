#pragma once
// The settings panel: a button pair that shows and hides it, the sound switch (Data.isMuteAudio,
// true meaning sound on) and the Instagram, VK and YouTube links of the build.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"

#include <string>

namespace Tarnbolt {

class SettingManager : public Engine::Component {
public:
    /// Starts shown in the scene; Init hides it.
    Engine::Ref<Engine::GameObject> SettingPanel;
    Engine::Ref<Engine::Button> OpenPanelButton;
    Engine::Ref<Engine::Button> ClosePanelButton;
    /// Its object carries a ButtonText reading "ON" or "OFF".
    Engine::Ref<Engine::Button> AudioButton;
    /// Each opens its address of the build; a button whose address is empty is hidden.
    Engine::Ref<Engine::Button> InstagramButton;
    Engine::Ref<Engine::Button> VKButton;
    Engine::Ref<Engine::Button> YouTubeButton;
    /// The colour of the sound switch's picture while sound is on, and while it is off. Editor-set.
    Engine::Color SoundOnColor{0.25f, 0.64f, 0.36f, 1};
    Engine::Color SoundOffColor{0.42f, 0.45f, 0.5f, 1};

    void DeclareFields(Engine::FieldVisitor& f) override;

    /// Loading step 2: wires the buttons, applies the stored switch and flips the panel once.
    /// Needs the save records (loading step 0).
    void Init();
    /// Plays "Click" and flips the panel between shown and hidden; `state` has no effect.
    void OpenPanel(bool state);
    /// Inverts the stored switch and applies it. Saved with the next save, not by this.
    void ToggleSound();
    /// Plays "UpClick", then sets the caption, the switch's colour and the listener volume (1 on,
    /// 0 off), so that turning sound off cuts the click and turning it on lets it be heard.
    void UpdateSound();

    /// Makes the button open `address` when clicked; hides it when the address is empty.
    void WireLink(const Engine::Ref<Engine::Button>& button, const std::string& address);
};

}  // namespace Tarnbolt
