#pragma once
// Plays the game's short sound effects by name. Every sound goes through AudioManager::Instance;
// the global listener volume (the settings panel's sound switch) scales them all.

#include "presentation/Sound.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/PerGame.h"

#include <string_view>
#include <vector>

namespace Tarnbolt {

class AudioManager : public Engine::Component {
public:
    /// The one AudioManager of the scene, set at creation.
    static Engine::PerGame<Engine::Ref<AudioManager>> Instance;

    std::vector<Sound> sounds;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Sets Instance and gives each entry of sounds, in table order, an audio source on this
    /// object with the entry's clip, volume, pitch and loop.
    void Awake() override;

    /// Plays the first entry named `name` from its start (a sound still playing starts over).
    /// A name that no entry carries plays nothing.
    void Play(std::string_view name);
};

}  // namespace Tarnbolt
