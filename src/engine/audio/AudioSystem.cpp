/*
 * Keeps the clip library, the current output, its generation and the listener volume in one state,
 * created on first use with a silent output in place. Replacing the output goes through SetOutput,
 * which raises the generation so that holders of older voices can notice.
 */
#include "engine/audio/AudioSystem.h"

#include "platform/Audio.h"
#include "platform/Math.h"

namespace Engine {
namespace {

struct State {
    ClipLibrary clips;
    std::unique_ptr<AudioOutput> output = std::make_unique<SilentAudioOutput>();
    int generation = 1;
    float listenerVolume = 1;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

ClipLibrary& AudioSystem::Clips() { return TheState().clips; }
AudioOutput& AudioSystem::Output() { return *TheState().output; }
int AudioSystem::OutputGeneration() { return TheState().generation; }

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    auto& state = TheState();
    state.output = std::move(output);
    ++state.generation;
    // The new output has not heard of the volume set earlier. The pointer is dereferenced here, so
    // it must not be null.
    state.output->SetListenerVolume(state.listenerVolume);
}

SilentAudioOutput& AudioSystem::UseSilentOutput() {
    auto silent = std::make_unique<SilentAudioOutput>();
    // Taken before the move empties the pointer; valid until the next SetOutput destroys the
    // object.
    SilentAudioOutput& result = *silent;
    SetOutput(std::move(silent));
    return result;
}

float AudioSystem::ListenerVolume() { return TheState().listenerVolume; }

void AudioSystem::SetListenerVolume(float volume) {
    auto& state = TheState();
    state.listenerVolume = Mathf::Clamp01(volume);
    state.output->SetListenerVolume(state.listenerVolume);
}

void AudioListener::SetVolume(float volume) { AudioSystem::SetListenerVolume(volume); }
float AudioListener::Volume() { return AudioSystem::ListenerVolume(); }

}  // namespace Engine
