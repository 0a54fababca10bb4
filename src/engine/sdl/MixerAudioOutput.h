#pragma once
// Sound through the sound device with SDL_mixer: one mixer channel per voice.

#include "engine/audio/AudioOutput.h"

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class MixerAudioOutput final : public AudioOutput {
public:
    /// Opens the sound device (SDL's audio subsystem and the mixer). Nothing, with the reason in
    /// `error`, when there is none or it cannot be opened.
    static std::unique_ptr<MixerAudioOutput> Open(std::string& error);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    int Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetListenerVolume(float volume) override;
    const char* Description() const override { return description_.c_str(); }

private:
    MixerAudioOutput() = default;

    // A clip converted to the device's format. Pitch is made by resampling: the clip is read as if it
    // had been recorded at sampleRate × pitch. Kept for the run, one per clip and pitch.
    struct Converted {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    int ChannelOf(int voice) const;

    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::string description_;
    std::map<std::pair<const AudioClip*, int>, Converted> chunks_;  // key: clip, pitch in thousandths
    std::vector<int> channelVoice_;                                 // the voice each channel plays
    int nextVoice_ = 1;
};

}  // namespace Engine
