#pragma once
// Where sounds go: the sound device through SDL_mixer, or the silent output that only records them.
// Sources talk to the current output through AudioSystem; an output never sees the scene.

#include "engine/audio/AudioClip.h"

namespace Engine {

struct VoiceSettings {
    float volume = 1;  // 0 ... 1
    float pitch = 1;   // 0.1 ... 4
    bool loop = false;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Starts the clip from its beginning. Returns the voice (> 0), or 0 when nothing could be
    /// started (every channel busy). The clip outlives the voice (the library keeps clips for the run).
    virtual int Play(const AudioClip& clip, const VoiceSettings& settings) = 0;
    /// Stops the voice; a voice that has ended already, or 0, is ignored.
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    /// The listener volume (0 ... 1), applied to every voice, playing or to come.
    virtual void SetListenerVolume(float volume) = 0;
    /// A name for the log: "silent", "SDL_mixer (pulseaudio, 44100 Hz)".
    virtual const char* Description() const = 0;
};

}  // namespace Engine
