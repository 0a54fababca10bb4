/*
 * Plays clips through SDL_mixer, on a fixed set of channels. Play gets a chunk from ChunkFor,
 * which converts the clip to the device's format once per pitch and keeps the result. It returns a
 * voice number that stands for this one playback; channelVoice_ maps it back to a channel, so a
 * voice whose channel has been reused is no longer found.
 */
#include "engine/sdl/MixerAudioOutput.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

namespace Engine {
namespace {
// The most sounds that play at once; channelVoice_ has one entry for each channel.
constexpr int kChannels = 32;
}

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioOutput> output(new MixerAudioOutput());
    // The device may have opened with another rate or channel count than asked for, so clips are
    // converted to what is reported here.
    Mix_QuerySpec(&output->frequency_, &output->format_, &output->channels_);
    Mix_AllocateChannels(kChannels);
    output->channelVoice_.assign(kChannels, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    output->description_ = std::string("SDL_mixer (") + (driver ? driver : "?") + ", " +
                           std::to_string(output->frequency_) + " Hz)";
    return output;
}

MixerAudioOutput::~MixerAudioOutput() {
    // Playback stops before the chunks go, since channels read their bytes directly.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache is keyed by the clip's address, so a clip must stay in place and unchanged while this
// output exists.
Mix_Chunk* MixerAudioOutput::ChunkFor(const AudioClip& clip, float pitch) {
    const int thousandths = static_cast<int>(std::lround(pitch * 1000));
    auto key = std::make_pair(&clip, thousandths);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;

    // Pitch is made by overstating the source rate: 22050 Hz at pitch 1.5 is converted as 33075
    // Hz, which sounds higher and ends sooner.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.sampleRate * (thousandths / 1000.0))));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sourceRate, format_, static_cast<Uint8>(channels_), frequency_) <
        0) {
        return nullptr;
    }
    const auto sourceBytes = clip.samples.size() * sizeof(float);
    Converted converted;
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the source.
    converted.bytes.resize(sourceBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.bytes.data(), clip.samples.data(), sourceBytes);
    std::size_t length = sourceBytes;
    if (cvt.needed) {
        cvt.buf = converted.bytes.data();
        cvt.len = static_cast<int>(sourceBytes);
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        length = static_cast<std::size_t>(cvt.len_cvt);
    }
    converted.bytes.resize(length);
    // The chunk borrows the bytes (QuickLoad does not copy and Mix_FreeChunk leaves them alone).
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(length));
    if (!converted.chunk) return nullptr;
    // Moving the bytes into the map keeps their storage, so the pointer in the chunk stays valid.
    return chunks_.emplace(key, std::move(converted)).first->second.chunk;
}

int MixerAudioOutput::Play(const AudioClip& clip, const VoiceSettings& settings) {
    Mix_Chunk* chunk = ChunkFor(clip, settings.pitch);
    if (!chunk) return 0;
    // Takes the first free channel; with all of them busy the call fails and Play returns 0, which
    // stands for no voice.
    const int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    Mix_Volume(channel, static_cast<int>(std::lround(settings.volume * MIX_MAX_VOLUME)));
    // Overwrites the voice that last had this channel, which then counts as ended.
    channelVoice_[static_cast<std::size_t>(channel)] = nextVoice_;
    return nextVoice_++;
}

int MixerAudioOutput::ChannelOf(int voice) const {
    if (voice == 0) return -1;
    for (std::size_t channel = 0; channel < channelVoice_.size(); ++channel)
        if (channelVoice_[channel] == voice) return static_cast<int>(channel);
    return -1;
}

void MixerAudioOutput::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

bool MixerAudioOutput::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    // A voice that ran out keeps its entry until the channel is reused, so the mixer has to be
    // asked as well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioOutput::SetListenerVolume(float volume) {
    // Multiplies with the volume set in Play: 0.5 in both leaves a quarter.
    Mix_MasterVolume(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace Engine
