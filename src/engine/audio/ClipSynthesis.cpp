/*
 * Computes sound effects sample by sample. SynthesizeClip looks the name up in a fixed table and
 * calls the matching function, which sizes a buffer, mixes voices into it and moves the buffer out
 * through Finish, so Finish must be the last call on a Synth. Clips are not cached here: each
 * request computes its clip anew.
 */
#include "engine/audio/ClipSynthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Engine {
namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

// Every effect is a sum of short voices, each a waveform under an envelope that rises in a few
// milliseconds (no click at the start) and decays exponentially.
enum class Wave { Sine, Square, Noise };

struct Voice {
    Wave wave;
    double startSeconds;
    double seconds;
    double fromHz;  // the frequency glides linearly from fromHz to toHz
    double toHz;
    double gain;
    double decayPerSecond;  // envelope e^(-decay * t)
};

class Synth {
public:
    explicit Synth(double seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

    void Add(const Voice& v) {
        const auto first = static_cast<std::size_t>(v.startSeconds * kRate);
        const auto count = static_cast<std::size_t>(v.seconds * kRate);
        double phase = 0;
        // Samples are added to what is there, so overlapping voices mix; a voice that runs past
        // the buffer is cut at its end.
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double hz = v.fromHz + (v.toHz - v.fromHz) * (t / v.seconds);
            // The phase is accumulated because the frequency may glide: sin(tau * hz * t) with a
            // changing hz would sweep through other pitches. A steady 441 Hz advances by tau / 100
            // per sample, one cycle in 100 samples.
            phase += kTau * hz / kRate;
            double value = 0;
            switch (v.wave) {
            case Wave::Sine: value = std::sin(phase); break;
            case Wave::Square: value = std::sin(phase) >= 0 ? 0.6 : -0.6; break;
            case Wave::Noise: value = NextNoise(); break;
            }
            // The attack climbs from 0 to full level in 3 ms, about 132 samples. The release falls
            // linearly over the last 5 ms, since the exponential decay alone never reaches 0 and
            // would end in a jump.
            const double attack = std::min(1.0, t / 0.003);
            const double release = std::min(1.0, (v.seconds - t) / 0.005);
            samples_[first + i] += static_cast<float>(value * v.gain * attack * release * std::exp(-v.decayPerSecond * t));
        }
    }

    AudioClip Finish(std::string name) {
        for (float& s : samples_) s = std::clamp(s, -1.0f, 1.0f);
        return AudioClip{std::move(name), kRate, std::move(samples_)};
    }

private:
    // A fixed linear congruential generator: the noise is the same on every run.
    double NextNoise() {
        // Unsigned arithmetic wraps at 2^32, which serves as the generator's modulus.
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat soonest, so 8 are dropped. The remaining 0 ...
        // 16777215 maps to -1 up to just below 1.
        return static_cast<double>(noiseState_ >> 8) / 8388608.0 - 1.0;
    }

    std::vector<float> samples_;
    std::uint32_t noiseState_ = 12345u;
};

AudioClip Click() {
    Synth s(0.05);
    s.Add({Wave::Sine, 0, 0.05, 1800, 1500, 0.6, 90});
    s.Add({Wave::Noise, 0, 0.01, 0, 0, 0.15, 300});
    return s.Finish("Click");
}

AudioClip ClickFail() {
    Synth s(0.26);
    s.Add({Wave::Square, 0, 0.11, 240, 220, 0.35, 8});
    // Starts 20 ms after the first tone ends at 0.11 s, and ends with the buffer at 0.26 s.
    s.Add({Wave::Square, 0.13, 0.13, 180, 150, 0.35, 8});
    return s.Finish("ClickFail");
}

AudioClip UpClick() {
    Synth s(0.16);
    s.Add({Wave::Sine, 0, 0.16, 600, 1500, 0.55, 12});
    s.Add({Wave::Sine, 0, 0.16, 1200, 3000, 0.15, 20});
    return s.Finish("UpClick");
}

AudioClip ShootClick() {
    Synth s(0.12);
    s.Add({Wave::Noise, 0, 0.12, 0, 0, 0.5, 35});
    s.Add({Wave::Sine, 0, 0.1, 160, 60, 0.6, 30});
    return s.Finish("ShootClick");
}

AudioClip MoneyReward() {
    // A rising major arpeggio with a bell-like octave on each note.
    Synth s(0.6);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.07 * i;
        // Notes start at 0, 0.07, 0.14 and 0.21 s and ring on to the clip's end, so the last one
        // lasts 0.39 s.
        s.Add({Wave::Sine, start, 0.6 - start, notes[i], notes[i], 0.3, 7});
        s.Add({Wave::Sine, start, 0.3, notes[i] * 2, notes[i] * 2, 0.08, 15});
    }
    return s.Finish("MoneyReward");
}

struct Effect {
    std::string_view name;
    AudioClip (*make)();
};
constexpr Effect kEffects[] = {
    {"Click", Click},           {"ClickFail", ClickFail},     {"UpClick", UpClick},
    {"ShootClick", ShootClick}, {"MoneyReward", MoneyReward},
};

}  // namespace

const std::vector<std::string_view>& SynthesizedClipNames() {
    // Built once from the table SynthesizeClip searches, so the two agree on the names.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& [name, make] : kEffects) list.push_back(name);
        return list;
    }();
    return names;
}

std::optional<AudioClip> SynthesizeClip(std::string_view name) {
    for (const auto& [known, make] : kEffects) {
        if (name == known) return make();
    }
    return std::nullopt;
}

}  // namespace Engine
