/*
 * Moves the audio system between its silent output and the mixer. deviceOpen makes repeated calls
 * harmless: a second open succeeds at once, and a close without an open does nothing.
 */
#include "engine/sdl/SoundDevice.h"

#include "engine/audio/AudioSystem.h"
#include "engine/sdl/MixerAudioOutput.h"
#include "platform/Log.h"

namespace Engine {
namespace {
bool loggedSilence = false;
bool deviceOpen = false;
}  // namespace

bool OpenSoundDevice() {
    if (deviceOpen) return true;
    std::string error;
    auto output = MixerAudioOutput::Open(error);
    if (!output) {
        if (!loggedSilence) Log::Info("No sound device (" + error + "): the game runs silent");
        loggedSilence = true;
        return false;
    }
    Log::Info(std::string("Sound: ") + output->Description());
    // The description is logged before this line because the move leaves output empty.
    AudioSystem::SetOutput(std::move(output));
    deviceOpen = true;
    return true;
}

void CloseSoundDevice() {
    if (!deviceOpen) return;
    AudioSystem::UseSilentOutput();
    deviceOpen = false;
}

void detail::ForgetSilenceLogged() { loggedSilence = false; }

}  // namespace Engine
