#pragma once
// One entry of the sound table: the name callers play it by, the clip and how it sounds. The
// AudioManager gives every entry its own audio source when it is created.

#include "platform/Audio.h"
#include "platform/Fields.h"
#include "platform/Object.h"

#include <string>

namespace Tarnbolt {

class Sound {
public:
    /// Compared exactly, case-sensitively, by AudioManager::Play.
    std::string name;
    /// The clip's name in the engine's clip library.
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    /// Made by the AudioManager at creation; empty until then.
    Engine::Ref<Engine::AudioSource> source;

    void DeclareFields(Engine::FieldVisitor& f) {
        f.Field("name", name);
        f.Field("clip", clip);
        f.Field("volume", volume);
        f.Field("pitch", pitch);
        f.Field("loop", loop);
    }
};

}  // namespace Tarnbolt
