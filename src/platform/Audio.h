#pragma once
// Sound: audio sources on scene objects, and the one listener every source plays through.
//
// A clip is known by its name. The engine makes the clip of a name the first time it is played (the
// game's short effects are synthesized, see docs/window.md); a name it cannot make plays nothing and
// is logged once. Without a sound device the game runs silent: sources behave the same (IsPlaying,
// Stop), nothing is heard.

#include "platform/Component.h"

#include <string>

namespace Engine {

class AudioSource final : public Component {
public:
    std::string clip;
    /// 0 (silent) to 1 (full); values outside are clamped when played.
    float volume = 1;
    /// Playback speed: 2 plays an octave higher and in half the time. Clamped to 0.1 ... 4 when played.
    float pitch = 1;
    /// Repeats until stopped.
    bool loop = false;

    void DeclareFields(FieldVisitor& f) override;
    /// Disabling the source (hiding or removing its object) stops it.
    void OnDisable() override;

    /// Plays the clip from its start with the current volume, pitch and loop. A sound of this source
    /// that is still playing is cut off: each source plays one sound at a time. Later changes of the
    /// fields apply from the next Play.
    void Play();
    void Stop();
    /// True from Play until the clip has played to its end (never, for a loop) or Stop.
    bool IsPlaying() const;

private:
    int voice_ = 0;       // the output's voice, 0 when none
    int generation_ = 0;  // the output the voice belongs to (the output may be replaced)
};

namespace AudioListener {

/// The volume every source plays through, 0 to 1 (clamped); applies at once, also to sounds that
/// are playing. Starts at 1.
void SetVolume(float volume);
float Volume();

}  // namespace AudioListener
}  // namespace Engine
