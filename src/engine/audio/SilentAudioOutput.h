#pragma once
// The output with no sound device: nothing is heard, every sound is recorded. Headless runs and tests
// use it; the window falls back to it when the sound device cannot be opened.
//
// A voice plays for the clip's length divided by its pitch, counted in game time of the current scene,
// so IsPlaying answers as it would with a device.
//
// The record keeps the newest sounds only (at least kRecordKept, at most twice that), so a headless run
// of days holds a bounded record however many sounds it plays.

#include "engine/audio/AudioOutput.h"

#include <string>
#include <vector>

namespace Engine {

struct PlayedSound {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float listenerVolume = 1;  // the listener volume when it started
    double gameTime = 0;       // when it started
    bool stopped = false;      // stopped before its end
};

class SilentAudioOutput final : public AudioOutput {
public:
    int Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetListenerVolume(float volume) override { listenerVolume_ = volume; }
    const char* Description() const override { return "silent"; }

    static constexpr std::size_t kRecordKept = 1024;

    /// The sounds started, oldest first: every one since the last Clear, or the newest kRecordKept and
    /// more once there were twice that many.
    const std::vector<PlayedSound>& Played() const { return played_; }
    /// The clip names of Played(), oldest first.
    std::vector<std::string> PlayedClips() const;
    void Clear() {
        dropped_ += played_.size();
        played_.clear();
        voices_.clear();
    }

private:
    struct Voice {
        int id;
        std::size_t playedNumber;  // counts every sound ever started; played_[0] is number dropped_
        double endTime;            // game time; infinite for a loop
    };
    const Voice* Find(int voice) const;

    std::vector<PlayedSound> played_;
    std::size_t dropped_ = 0;  // sounds no longer in played_
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
    float listenerVolume_ = 1;
};

}  // namespace Engine
