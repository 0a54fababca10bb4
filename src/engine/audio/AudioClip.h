#pragma once
// A sound as samples: mono, 32-bit float from -1 to 1.

#include <string>
#include <vector>

namespace Engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

}  // namespace Engine
