/*
 * Init connects the buttons to their handlers, then brings the scene in line with the stored data.
 * The sound switch lives in DataManager::data alone: ToggleSound inverts it there, and UpdateSound
 * derives caption, colour and listener volume from it. The panel's state is likewise kept only in
 * its object's active flag, which OpenPanel reads and inverts.
 */
#include "presentation/SettingManager.h"

#include "persistence/DataManager.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/ui/Image.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"
#include "presentation/SocialLinks.h"

namespace Tarnbolt {

void SettingManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("SettingPanel", SettingPanel);
    f.Field("OpenPanelButton", OpenPanelButton);
    f.Field("ClosePanelButton", ClosePanelButton);
    f.Field("AudioButton", AudioButton);
    f.Field("InstagramButton", InstagramButton);
    f.Field("VKButton", VKButton);
    f.Field("YouTubeButton", YouTubeButton);
    f.Field("SoundOnColor", SoundOnColor);
    f.Field("SoundOffColor", SoundOffColor);
}

void SettingManager::Init() {
    if (OpenPanelButton) OpenPanelButton->OnClick().AddListener(*this, [this] { OpenPanel(false); });
    if (ClosePanelButton) ClosePanelButton->OnClick().AddListener(*this, [this] { OpenPanel(false); });
    if (AudioButton) AudioButton->OnClick().AddListener(this, &SettingManager::ToggleSound);
    WireLink(InstagramButton, SocialLinks::Instagram());
    WireLink(VKButton, SocialLinks::VK());
    WireLink(YouTubeButton, SocialLinks::YouTube());
    UpdateSound();
    // This is a flip, not a hide: it closes the panel because the scene starts with it shown, and
    // a second Init would open it again. Coming after UpdateSound, its click already plays at the
    // stored volume.
    OpenPanel(false);
}

void SettingManager::OpenPanel(bool /*state*/) {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click");
    if (SettingPanel) SettingPanel->SetActive(!SettingPanel->ActiveSelf());
}

void SettingManager::ToggleSound() {
    DataManager::data->isMuteAudio = !DataManager::data->isMuteAudio;
    UpdateSound();
}

void SettingManager::UpdateSound() {
    if (AudioManager::Instance) AudioManager::Instance->Play("UpClick");
    const bool soundOn = DataManager::data->isMuteAudio;
    ButtonText::SetCaption(AudioButton, soundOn ? "ON" : "OFF");
    if (AudioButton) {
        if (auto* image = AudioButton->GetComponent<Engine::Image>()) {
            // The picture is changed in a local copy, so its other settings are kept and the new
            // colour reaches the image only through SetPicture.
            Engine::Picture picture = image->GetPicture();
            picture.Color = soundOn ? SoundOnColor : SoundOffColor;
            image->SetPicture(picture);
        }
    }
    Engine::AudioListener::SetVolume(soundOn ? 1.0f : 0.0f);
}

void SettingManager::WireLink(const Engine::Ref<Engine::Button>& button, const std::string& address) {
    if (!button) return;
    if (address.empty()) {
        button->Owner().SetActive(false);
        return;
    }
    // The address is captured by copy because the parameter refers to a temporary string from
    // SocialLinks, which is gone once Init's call returns, long before a click.
    button->OnClick().AddListener(*this, [address] { Engine::Application::OpenURL(address); });
}

ENGINE_COMPONENT(SettingManager);

}  // namespace Tarnbolt
