/*
 * Builds one audio source per table entry when the component wakes, then starts the matching
 * source whenever a caller asks for a sound by name.
 */
#include "presentation/AudioManager.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/PerGame.h"

namespace Tarnbolt {

Engine::PerGame<Engine::Ref<AudioManager>> AudioManager::Instance;

void AudioManager::DeclareFields(Engine::FieldVisitor& f) { f.Field("sounds", sounds); }

void AudioManager::Awake() {
    Instance = this;
    for (Sound& sound : sounds) {
        auto& source = Owner().AddComponent<Engine::AudioSource>();
        source.clip = sound.clip;
        source.volume = sound.volume;
        source.pitch = sound.pitch;
        source.loop = sound.loop;
        // Play reaches the source through this link; until it is set, a matching name plays
        // nothing.
        sound.source = &source;
    }
}

void AudioManager::Play(std::string_view name) {
    for (Sound& sound : sounds) {
        if (sound.name != name) continue;
        if (sound.source) sound.source->Play();
        return;
    }
}

ENGINE_COMPONENT(AudioManager);

}  // namespace Tarnbolt
