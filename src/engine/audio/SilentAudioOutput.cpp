/*
 * Simulates playback against game time: Play records the sound and works out when it would end,
 * and IsPlaying compares that end with the present time. Records and live voices are separate
 * lists linked by a running sound number, so old records can go while their voices play on.
 */
#include "engine/audio/SilentAudioOutput.h"

#include "platform/Time.h"

#include <limits>

namespace Engine {

int SilentAudioOutput::Play(const AudioClip& clip, const VoiceSettings& settings) {
    const double now = Time::TimeSinceStart();
    std::erase_if(voices_, [now](const Voice& v) { return v.endTime <= now; });
    if (played_.size() >= 2 * kRecordKept) {
        // Trims in bulk rather than on each call: at 2048 records 1025 go, and the push below
        // brings the rest to 1024.
        const std::size_t drop = played_.size() - kRecordKept + 1;
        played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_ += drop;
    }
    played_.push_back({clip.name, settings.volume, settings.pitch, settings.loop, listenerVolume_, now, false});
    const double end = settings.loop ? std::numeric_limits<double>::infinity() : now + clip.Seconds() / settings.pitch;
    voices_.push_back({nextVoice_, dropped_ + played_.size() - 1, end});
    return nextVoice_++;
}

const SilentAudioOutput::Voice* SilentAudioOutput::Find(int voice) const {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void SilentAudioOutput::Stop(int voice) {
    const Voice* found = Find(voice);
    if (!found || !IsPlaying(voice)) return;
    // A long loop can outlive its record. With dropped_ at 1025, sound 1030 is at index 5, while
    // sound 1000 has no entry left to mark.
    if (found->playedNumber >= dropped_) played_[found->playedNumber - dropped_].stopped = true;
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool SilentAudioOutput::IsPlaying(int voice) const {
    const Voice* found = Find(voice);
    return found && Time::TimeSinceStart() < found->endTime;
}

std::vector<std::string> SilentAudioOutput::PlayedClips() const {
    std::vector<std::string> names;
    for (auto& p : played_) names.push_back(p.clip);
    return names;
}

}  // namespace Engine
