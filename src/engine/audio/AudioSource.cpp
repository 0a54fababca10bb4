/*
 * Plays one named clip at a time through the current output, keeping the voice number together
 * with the generation of the output that issued it. A voice number means something only to its own
 * output, so stopping and querying both compare generations before passing the number on.
 */
#include "platform/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "platform/ComponentTypes.h"
#include "platform/Math.h"

#include <cmath>

namespace Engine {

void AudioSource::DeclareFields(FieldVisitor& f) {
    f.Field("clip", clip);
    f.Field("volume", volume);
    f.Field("pitch", pitch);
    f.Field("loop", loop);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    Stop();
    const AudioClip* found = AudioSystem::Clips().Find(clip);
    if (!found) return;
    // NaN is handled ahead of the clamps: a NaN pitch plays at normal speed, a NaN volume plays at
    // 0.
    const float speed = std::isnan(pitch) ? 1.0f : Mathf::Clamp(pitch, 0.1f, 4.0f);
    const float loudness = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
    VoiceSettings settings{loudness, speed, loop};
    voice_ = AudioSystem::Output().Play(*found, settings);
    generation_ = AudioSystem::OutputGeneration();
}

void AudioSource::Stop() {
    if (voice_ != 0 && generation_ == AudioSystem::OutputGeneration()) AudioSystem::Output().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && generation_ == AudioSystem::OutputGeneration() && AudioSystem::Output().IsPlaying(voice_);
}

ENGINE_COMPONENT(AudioSource);

}  // namespace Engine
