#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipSynthesis.h"
#include "platform/Log.h"

namespace Engine {

const AudioClip* ClipLibrary::Find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    if (unknown_.contains(name)) return nullptr;
    auto made = SynthesizeClip(name);
    if (!made) {
        unknown_.emplace(name);
        Log::Warning("No audio clip named \"" + std::string(name) + "\": it plays nothing");
        return nullptr;
    }
    auto& slot = clips_[std::string(name)];
    slot = std::make_unique<AudioClip>(std::move(*made));
    return slot.get();
}

void ClipLibrary::Add(AudioClip clip) {
    // A voice may still be playing the clip that is replaced: it is kept until the end of the run.
    unknown_.erase(clip.name);
    auto& slot = clips_[clip.name];
    if (slot) retired_.push_back(std::move(slot));
    slot = std::make_unique<AudioClip>(std::move(clip));
}

}  // namespace Engine
