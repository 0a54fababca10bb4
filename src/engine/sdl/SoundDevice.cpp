/*
 * Switches the audio system between the sound device and silence, with two flags that outlast each
 * call: whether the device is in use, and whether its absence was logged.
 */
#include "engine/sdl/SoundDevice.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/LibraryMessages.h"
#include "engine/sdl/MixerAudioOutput.h"
#include "platform/Log.h"

#include <memory>

namespace Engine {
namespace {
bool loggedSilence = false;
bool deviceOpen = false;
}  // namespace

bool OpenSoundDevice() {
    // A repeated call must not open the device again under the output in use.
    if (deviceOpen) return true;
    std::string error;
    std::unique_ptr<MixerAudioOutput> output;
    {
        // ALSA prints its configuration's failures on a machine without a sound card.
        LibraryMessages messages("opening the sound device");
        output = MixerAudioOutput::Open(error);
    }
    if (!output) {
        if (!loggedSilence) Log::Info("No sound device (" + error + "): the game runs silent");
        loggedSilence = true;
        return false;
    }
    Log::Info(std::string("Sound: ") + output->Description());
    AudioSystem::SetOutput(std::move(output));
    deviceOpen = true;
    return true;
}

void CloseSoundDevice() {
    if (!deviceOpen) return;
    AudioSystem::UseSilentOutput();
    // Lets a later OpenSoundDevice try the device afresh; loggedSilence stays set, which keeps the
    // message to one per run.
    deviceOpen = false;
}

void detail::ForgetSilenceLogged() { loggedSilence = false; }

}  // namespace Engine
